/*
 * Queues text and key presses in arrival order until Dispatch hands them to a component through
 * its KeyboardTarget interface. Focus and shortcut targets are checked for that interface when
 * they are set, which is why ClearFocus can use the cast without testing it.
 */
#include "platform/engine/Keyboard.h"

#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/KeyboardTarget.h"
#include "platform/engine/SafeCall.h"

namespace engine {

namespace {
// A null component gives a null target, so callers can pass the result of focused() or Ref::Get()
// directly.
KeyboardTarget* TargetOf(Component* component) { return dynamic_cast<KeyboardTarget*>(component); }
}  // namespace

void Keyboard::TypeText(std::string utf8) {
    if (utf8.empty()) return;
    queue_.push_back(Event{true, std::move(utf8), {}});
}

void Keyboard::PressKey(KeyPress press) { queue_.push_back(Event{false, {}, press}); }

Component* Keyboard::focused() const {
    Component* c = focused_.Get();
    if (!c || !c->enabled || c->gameObject().Destroying() || !c->gameObject().ActiveInHierarchy())
        return nullptr;
    return c;
}

void Keyboard::Focus(Component& target) {
    if (!TargetOf(&target)) throw std::invalid_argument("only a keyboard target can take the focus");
    if (focused_ == &target) return;
    // The old target hears that it lost the focus before the new one hears that it gained it.
    ClearFocus();
    focused_ = target;
    TargetOf(&target)->OnFocusChanged(true);
}

void Keyboard::SetShortcutTarget(Component& target) {
    if (!TargetOf(&target)) throw std::invalid_argument("only a keyboard target can take the shortcuts");
    shortcuts_ = target;
}

bool Keyboard::HasShortcutTarget() const {
    const Component* c = shortcuts_.Get();
    return c && c->enabled && !c->gameObject().Destroying();
}

Component* Keyboard::TakeShortcutTarget() {
    Component* target = shortcuts_.Get();
    shortcuts_ = nullptr;
    return target;
}

void Keyboard::ClearFocus() {
    // Reads focused_ rather than focused(), so a component that is disabled or inactive but still
    // alive is told too. The reference is cleared first, so the handler already sees no focus.
    Component* old = focused_.Get();
    focused_ = nullptr;
    if (old) TargetOf(old)->OnFocusChanged(false);
}

void Keyboard::Dispatch(Log& log) {
    std::vector<Event> events;
    // Events queued by a handler land in the emptied queue_ and wait for the next Dispatch, so
    // this loop stays finite.
    events.swap(queue_);
    for (const Event& e : events) {
        // Looked up for every event: a Tab moves the focus on.
        KeyboardTarget* target = TargetOf(focused());
        if (!target && !e.isText) target = TargetOf(shortcuts_.Get());
        if (!target) continue;
        if (e.isText)
            SafeCall(log, "text input", [&] { target->OnTextInput(e.text); });
        else
            SafeCall(log, "key press", [&] { target->OnKeyPress(e.press); });
    }
}

void Keyboard::PointerPressed(const GameObject* target) {
    Component* c = focused_.Get();
    // A press on nothing passes null, which matches no object and so also clears the focus.
    if (c && &c->gameObject() != target) ClearFocus();
}

}  // namespace engine
