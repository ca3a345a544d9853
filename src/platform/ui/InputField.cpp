/*
 * Edits one line of UTF-8 text from key, text and pointer events. The caret and the anchor are
 * byte offsets into text_, and the selection is what lies between them, in either direction.
 * Typing, pasting, cutting and erasing all end in ReplaceSelection, which changes the text,
 * collapses the selection and calls Refresh to update the shown text and the placeholder. Both
 * offsets must stay on character boundaries within the text.
 */
#include "platform/ui/InputField.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/ui/Form.h"
#include "platform/ui/Utf8.h"

namespace engine {

// Works on a field that is not interactable too, unlike typed input. The old offsets could lie
// beyond the new text, so both move to its end.
void InputField::SetText(std::string_view text) {
    text_ = Utf8::Clean(text);
    caret_ = anchor_ = text_.size();
    Refresh();
}

bool InputField::isFocused() const { return engine().keyboard().focused() == this; }

void InputField::ActivateInputField() {
    if (interactable) engine().keyboard().Focus(*this);
}

void InputField::DeactivateInputField() {
    // Without this check the call would take the focus from another field.
    if (isFocused()) engine().keyboard().ClearFocus();
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

std::string InputField::DisplayText() const {
    if (contentType == ContentType::Standard) return text_;
    std::string dots;
    // One mask per character, not per byte, so a two-byte letter shows as a single mask.
    for (std::size_t i = Utf8::Count(text_); i > 0; --i) dots += kMaskCharacter;
    return dots;
}

// Turns an offset in text_ into one in DisplayText, since a mask may differ in length from the
// character it hides. In a masked field holding a two-byte letter and a digit, offset 2 is one
// character in and gives the size of one mask.
std::size_t InputField::DisplayOffset(std::size_t textOffset) const {
    textOffset = std::min(textOffset, text_.size());
    if (contentType == ContentType::Standard) return textOffset;
    return Utf8::Count(std::string_view(text_).substr(0, textOffset)) * kMaskCharacter.size();
}

void InputField::OnPointerDown(const PointerEvent&) { ActivateInputField(); }

void InputField::OnFocusChanged(bool focused) {
    // Starts with the caret at the end and nothing selected.
    if (focused) caret_ = anchor_ = text_.size();
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!interactable) return;
    ReplaceSelection(Utf8::Clean(utf8));
}

void InputField::OnKeyPress(const KeyPress& press) {
    if (!interactable) return;
    switch (press.key) {
        case Key::Backspace:
            return Erase(false);
        case Key::Delete:
            return Erase(true);
        case Key::Left:
            // With a selection and no Shift, Left goes to the selection's left edge instead of
            // moving by a character; Right does the same with the right edge.
            return MoveCaret(
                HasSelection() && !press.shift ? std::min(caret_, anchor_) : Utf8::Previous(text_, caret_),
                press.shift);
        case Key::Right:
            return MoveCaret(
                HasSelection() && !press.shift ? std::max(caret_, anchor_) : Utf8::Next(text_, caret_),
                press.shift);
        case Key::Home:
            return MoveCaret(0, press.shift);
        case Key::End:
            return MoveCaret(text_.size(), press.shift);
        case Key::SelectAll:
            return SelectAll();
        case Key::Copy:
            return CopySelection(false);
        case Key::Cut:
            return CopySelection(true);
        case Key::Paste:
            // Clipboard text comes from outside the field, so it is cleaned like typed text before
            // it goes in.
            return ReplaceSelection(Utf8::Clean(engine().clipboard().GetText()));
        case Key::Escape:
            return DeactivateInputField();
        case Key::Tab:
            if (Form* form = Form::Of(gameObject())) form->FocusNext(*this, press.shift);
            return;
        case Key::Enter:
            if (Form* form = Form::Of(gameObject())) form->Submit();
            return;
        case Key::Redo:
        case Key::Undo:
            return;  // no editing history: the text stays as it is
        case Key::Up:
        case Key::Down:
        case Key::Space:
        case Key::F1:
        case Key::Letter:
            return;  // the game's keys; Space and letters come as text as well
    }
}

// The view points into text_, so it must not be used after an edit.
std::string_view InputField::Selected() const {
    std::size_t from = std::min(caret_, anchor_);
    return std::string_view(text_).substr(from, std::max(caret_, anchor_) - from);
}

// Expects text already passed through Utf8::Clean. In "abcd" with anchor 3 and caret 1, putting in
// "X" replaces "bc", gives "aXd" and leaves the caret at 2. With nothing selected it is a plain
// insertion.
void InputField::ReplaceSelection(std::string_view clean) {
    std::size_t from = std::min(caret_, anchor_);
    text_.replace(from, Selected().size(), clean);
    caret_ = anchor_ = from + clean.size();
    Refresh();
}

void InputField::MoveCaret(std::size_t to, bool extend) {
    caret_ = to;
    // Leaving the anchor where it is makes the selection grow or shrink with the caret.
    if (!extend) anchor_ = to;
}

void InputField::Erase(bool forward) {
    // With no selection, the caret steps over one character while the anchor stays, which selects
    // that character for the replacement below. If the caret cannot move, nothing is removed.
    if (!HasSelection()) {
        if (forward)
            caret_ = Utf8::Next(text_, caret_);
        else
            caret_ = Utf8::Previous(text_, caret_);
    }
    ReplaceSelection({});
}

void InputField::CopySelection(bool cut) {
    // A password never leaves its field.
    if (contentType == ContentType::Password || !HasSelection()) return;
    // Copied into a string of its own before the cut changes text_.
    engine().clipboard().SetText(std::string(Selected()));
    if (cut) ReplaceSelection({});
}

// Either component may be absent. The placeholder depends on the real text, so it shows only while
// the field is empty.
void InputField::Refresh() {
    if (Text* shown = textComponent.Get()) shown->text = DisplayText();
    if (Text* hint = placeholder.Get()) hint->enabled = text_.empty();
}

}  // namespace engine
