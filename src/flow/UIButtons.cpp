#include "flow/UIButtons.h"

#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "play/UserInput.h"
#include "table/Solitaire.h"

void UIButtons::Start() { myUserInput = scene().FindObjectOfType<UserInput>(); }

void UIButtons::MyUndoThingy() {
    if (UserInput* input = myUserInput.Get(); input && !input->gameOver) input->UndoMove();
}

void UIButtons::UltimateUndo() {
    UserInput* input = myUserInput.Get();
    if (!input) return;
    const std::size_t records = input->AllCardHistory.size();
    log().Error("qweqweqwewqewqeqw" + std::to_string(records));
    // A running auto-finisher would go on playing on the restored table.
    input->StopAutoGameFinisher();
    for (std::size_t i = 0; i < records; ++i) {
        log().Error("dasdasdasdadsdas");
        input->UndoMove();
    }
    input->slot1 = uibuttonssolitaire ? &uibuttonssolitaire->gameObject() : nullptr;
    input->LastChieldTemp = nullptr;
}

void UIButtons::MyGetLast() {
    const Solitaire* table = uibuttonssolitaire.Get();
    const Solitaire::CardList* column = table ? table->Column(1) : nullptr;
    if (column && !column->empty()) log().Error("MyGetLast +" + column->back());
}

void UIButtons::MyHistoryDebug() {
    const UserInput* input = myUserInput.Get();
    if (!input) return;
    for (std::size_t i = 0; i < input->AllCardHistory.size(); ++i) log().Info("mydebugMyHistory");
}

UIButtons::Operation UIButtons::FindOperation(std::string_view name) {
    static constexpr std::pair<std::string_view, Operation> operations[] = {
        {"MyUndoThingy", [](UIButtons& b) { b.MyUndoThingy(); }},
        {"UltimateUndo", [](UIButtons& b) { b.UltimateUndo(); }},
        {"MyGetLast", [](UIButtons& b) { b.MyGetLast(); }},
        {"MyHistoryDebug", [](UIButtons& b) { b.MyHistoryDebug(); }},
    };
    for (const auto& [operationName, operation] : operations)
        if (operationName == name) return operation;
    return nullptr;
}
