#pragma once
// A detached copy of a card record (Selectable) at one moment: plain values plus a handle to the object
// it was taken from. It takes no part in the scene, so later changes of the card never reach it, and
// the move history can keep it after the card object is gone (the handle then reads as none).

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "table/SelectableState.h"

struct SelectableSnapshot : SelectableState {
    std::string valueString;
    engine::Ref<engine::GameObject> gameObject;
};
