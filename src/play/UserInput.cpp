#include "play/UserInput.h"

#include "platform/engine/Scene.h"

void UserInput::Start() {
    // The engine has a single pointer, so a second finger never acts.
    bottom = scene().Find("Bottom");
    solitaire = scene().FindObjectOfType<Solitaire>();
    slot1 = gameObject();
}
