#pragma once
// The keyboard: the backend queues committed text and editing keys, the frame loop hands them, in order,
// to the component that has the focus (a KeyboardTarget, such as an input field); with no focus a key
// press goes to the scene's shortcut target, if one is set, and text is dropped. A press on anything but the
// focused object takes the focus away.
//
// Backend side (a window: SDL_TEXTINPUT → TypeText, SDL_KEYDOWN of an editing key or shortcut → PressKey;
// start the platform's text input, and with it a phone's on-screen keyboard, while WantsTextInput()).

#include <string>
#include <vector>

#include "platform/engine/Key.h"
#include "platform/engine/Ref.h"

namespace engine {

class Component;
class GameObject;
class Log;

class Keyboard {
  public:
    // Backend side. Text is UTF-8 exactly as the platform commits it (any layout, composed characters).
    void TypeText(std::string utf8);
    void PressKey(KeyPress press);
    void PressKey(Key key, bool shift = false) { PressKey(KeyPress{key, shift}); }
    bool HasQueuedEvents() const { return !queue_.empty(); }
    // True while something has the focus and so wants typed text.
    bool WantsTextInput() const { return focused() != nullptr; }

    // Game side. The target must implement KeyboardTarget (std::invalid_argument otherwise).
    void Focus(Component& target);
    void ClearFocus();
    // The target of key presses while nothing has the focus (the game's shortcuts); it never takes the
    // focus and dies with its scene.
    void SetShortcutTarget(Component& target);
    // True while a shortcut target lives and is enabled: the scene then decides what Escape does.
    bool HasShortcutTarget() const;
    // Takes the shortcut target away and returns it (null: none), for a scene that is kept aside.
    Component* TakeShortcutTarget();
    // The focused component while it lives, is enabled and is active; else null.
    Component* focused() const;

    // Frame loop: after the pointer events, before Update.
    void Dispatch(Log& log);
    // The pointer went down on this object (or on nothing).
    void PointerPressed(const GameObject* target);

  private:
    struct Event {
        bool isText = false;
        std::string text;
        KeyPress press;
    };

    std::vector<Event> queue_;
    Ref<Component> focused_;
    Ref<Component> shortcuts_;
};

}  // namespace engine
