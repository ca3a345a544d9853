/*
 * Turns key presses into calls on the menu, the quit question and the keyboard play that Start
 * looks up. OnKeyPress is a chain of gates whose order matters: Escape first, then an open quit
 * question, then F1 and redo, then an open dialog, and only then the table's keys and letters. A
 * target that was not found is skipped.
 */
#include "flow/MenuShortcuts.h"

#include "flow/QuitQuestion.h"
#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CancelControl.h"
#include "play/KeyboardPlay.h"

using engine::Key;

void MenuShortcuts::Start() {
    menu = GetComponent<UIButtons>();
    quitQuestion = GetComponent<QuitQuestion>();
    play = scene().FindObjectOfType<KeyboardPlay>();
    engine().keyboard().SetShortcutTarget(*this);
}

void MenuShortcuts::OnKeyPress(const engine::KeyPress& press) {
    // Ahead of the quit question's gate, which swallows every key but Enter: below it, Escape
    // could not close the question.
    if (press.key == Key::Escape) return Back();
    if (QuitQuestion* question = quitQuestion.Get(); question && question->Asked()) {
        if (press.key == Key::Enter) question->Quit();
        return;
    }
    if (press.key == Key::F1) return ToggleKeys();
    KeyboardPlay* table = play.Get();
    if (press.key == Key::Redo) {
        if (table) table->PutBack();
        if (UIButtons* m = menu.Get()) m->Redo();
        return;
    }
    // F1 and redo are handled above, so they still act over an open dialog; behind this gate F1
    // could not close the list it opened.
    if (engine::CancelControl::Topmost(scene())) return;
    switch (press.key) {
        case Key::Undo:
            return Undo();
        case Key::Letter:
            return Letter(press.letter);
        case Key::Enter:
        case Key::Space:
            if (table) table->Press();
            return;
        case Key::Left:
            if (table) table->Move(FocusMove::Left);
            return;
        case Key::Right:
            if (table) table->Move(FocusMove::Right);
            return;
        case Key::Up:
            if (table) table->Move(FocusMove::Up);
            return;
        case Key::Down:
            if (table) table->Move(FocusMove::Down);
            return;
        default:
            return;
    }
}

void MenuShortcuts::Letter(char letter) {
    KeyboardPlay* table = play.Get();
    switch (letter) {
        case 'd':
            if (table) table->Draw();
            return;
        case 'f':
            if (table) table->SendHome();
            return;
        case 'u':
            return Undo();
        case 'n':
            if (UIButtons* m = menu.Get()) m->ResetScene();
            return;
        case 'h':
            return PressHint();
        default:
            return;
    }
}

void MenuShortcuts::Undo() {
    // PutBack's result is ignored, unlike in Back: with a card held, one press returns it and also
    // asks the menu for an undo.
    if (KeyboardPlay* table = play.Get()) table->PutBack();
    if (UIButtons* m = menu.Get()) m->MyUndoThingy();
}

void MenuShortcuts::ToggleKeys() {
    if (engine::GameObject* panel = keysPanel.Get()) panel->SetActive(!panel->activeSelf());
}

void MenuShortcuts::Back() {
    if (engine::CancelControl::PressTopmost(scene())) return;
    if (KeyboardPlay* table = play.Get(); table && table->PutBack()) return;
    if (QuitQuestion* question = quitQuestion.Get()) question->Ask();
}

void MenuShortcuts::PressHint() {
    engine::GameObject* object = scene().Find(kHintControl);
    engine::Button* control = object ? object->GetComponent<engine::Button>() : nullptr;
    // A control that is disabled or takes no presses ignores the key as well.
    if (control && control->enabled && control->interactable) control->Click();
}
