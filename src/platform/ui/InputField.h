#pragma once
// A one-line text input field. A press on it takes the keyboard focus; typed text replaces the selection
// or goes in at the caret; Backspace and Delete remove a whole character (or the selection); Left, Right,
// Home and End move the caret (with Shift they extend the selection); SelectAll, Cut, Copy and Paste work
// with the engine's clipboard; Escape gives the focus up. Tab, Shift+Tab and Enter go to the field's Form,
// if it has one. A password field shows one dot per character and never copies its text out.
//
// The field holds only clean UTF-8 (see Utf8::Clean): whatever is typed, pasted or set, control characters
// and broken sequences are left out. Caret and selection are byte offsets at character boundaries.
// textComponent shows DisplayText(); a renderer that draws the caret finds it at DisplayOffset(caret).

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/KeyboardTarget.h"
#include "platform/ui/Text.h"

namespace engine {

class InputField final : public Behaviour<InputField>, public KeyboardTarget {
  public:
    enum class ContentType { Standard, Password };
    static constexpr std::string_view kMaskCharacter = "\xE2\x80\xA2";  // U+2022 BULLET

    ContentType contentType = ContentType::Standard;
    bool interactable = true;
    Ref<Text> textComponent;  // shows the text
    Ref<Text> placeholder;    // shown while the text is empty

    const std::string& text() const { return text_; }
    // Replaces the text (cleaned like typed text); the caret goes to its end, nothing stays selected.
    void SetText(std::string_view text);

    bool isFocused() const;
    // Takes the keyboard focus / gives it up.
    void ActivateInputField();
    void DeactivateInputField();
    void SelectAll();

    // The selection runs between the anchor and the caret; empty when they meet.
    std::size_t caretPosition() const { return caret_; }
    std::size_t selectionAnchor() const { return anchor_; }
    bool HasSelection() const { return caret_ != anchor_; }
    // What textComponent shows, and where a byte offset of text() falls in it.
    std::string DisplayText() const;
    std::size_t DisplayOffset(std::size_t textOffset) const;

    void Awake() override { Refresh(); }
    void OnPointerDown(const PointerEvent&) override;
    bool TakesUiPresses() const override { return interactable; }
    void OnTextInput(std::string_view utf8) override;
    void OnKeyPress(const KeyPress& press) override;
    void OnFocusChanged(bool focused) override;

  private:
    // Puts the text in place of the selection (at the caret when nothing is selected).
    void ReplaceSelection(std::string_view clean);
    void MoveCaret(std::size_t to, bool extend);
    // Backspace (backwards) or Delete: the selection, else one character.
    void Erase(bool forward);
    void CopySelection(bool cut);
    std::string_view Selected() const;
    void Refresh();

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
};

}  // namespace engine
