#pragma once
// The menu of the game scene. Each public operation is bound by the scene to a control; FindOperation
// gives the bindable ones by name (scripted play calls them the same way). One instance lives in the
// game scene; the drag component reads `paused`.

#include <string_view>

#include "platform/engine/Component.h"

class Solitaire;
class UserInput;

class UIButtons : public engine::Behaviour<UIButtons> {
public:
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

    using Operation = void (*)(UIButtons&);
    // The operation that a menu control or a script binds by name, or null when there is none.
    static Operation FindOperation(std::string_view name);
};
