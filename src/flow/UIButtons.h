#pragma once
// The menu of the game scene. Each operation is bound by the scene to a control; scripted play calls
// them by name through Call.

#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

class Solitaire;
class UserInput;

class UIButtons : public engine::Behaviour<UIButtons> {
public:
    using Operation = void (UIButtons::*)();

    // The game is paused; the drag component ignores the pointer while it is true.
    bool paused = false;
    engine::Ref<UserInput> myUserInput;
    // Set by the scene.
    engine::Ref<Solitaire> uibuttonssolitaire;

    void Start() override;

    // The undo button: refused once the game plays itself out.
    void MyUndoThingy();
    // Takes back the whole history, also after the game has started to play itself out.
    void UltimateUndo();
    // Diagnostics: the last card of column 1, and one line per history record.
    void MyGetLast();
    void MyHistoryDebug();

    // The operations by the names the controls know them by.
    static const std::vector<std::pair<std::string_view, Operation>>& Operations();
    // Runs the named operation; false when there is none of that name.
    bool Call(std::string_view name);
};
