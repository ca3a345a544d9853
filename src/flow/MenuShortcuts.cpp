#include "flow/MenuShortcuts.h"

#include "flow/UIButtons.h"
#include "platform/engine/Engine.h"

void MenuShortcuts::Start() {
    menu = GetComponent<UIButtons>();
    engine().keyboard().SetShortcutTarget(*this);
}

void MenuShortcuts::OnKeyPress(const engine::KeyPress& press) {
    if (press.key != engine::Key::Redo) return;
    if (UIButtons* m = menu.Get()) m->Redo();
}
