/*
 * Edits a UTF-8 string from the characters typed while the field is focused. OnUpdateSelected
 * passes them to Append and Backspace, and both go through Set, which cuts, stores, refreshes the
 * label and raises onValueChanged. ActivateInputField keeps a copy of the text for escape to
 * restore. DeactivateInputField ends the edit with onEndEdit, while OnDisable drops the focus
 * without it.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/serial/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
// Code points from 0x80 up all count as letters, so 'é' (0xE9) passes without a Unicode table.
bool IsLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

// Decode moves i past the character it reads, so this counts code points, not bytes: "é" is two
// bytes and counts once.
std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        (void)Utf8::Decode(text, i);
        ++count;
    }
    return count;
}

} // namespace

// Focus and the text kept for escape are not copied, so a copy made during an edit starts
// unfocused.
InputField::InputField(const InputField& other)
    : Selectable(other), textComponent(other.textComponent), placeholder(other.placeholder),
      contentType(other.contentType), lineType(other.lineType),
      characterLimit(other.characterLimit), readOnly(other.readOnly),
      onValueChanged(other.onValueChanged), onEndEdit(other.onEndEdit), text_(other.text_) {}

std::size_t InputField::Characters() const {
    return CountCharacters(text_);
}

// Cuts between whole characters, so the limit never splits a UTF-8 sequence. The comparison comes
// after the cut: with a limit of 3, setting "abcd" over "abc" changes nothing and raises no event.
void InputField::Set(std::string_view text, bool sendCallback) {
    std::string cut;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t start = i;
        (void)Utf8::Decode(text, i);
        if (characterLimit > 0 && count == static_cast<std::size_t>(characterLimit)) {
            break;
        }
        cut.append(text.substr(start, i - start));
        ++count;
    }
    if (cut == text_) {
        return;
    }
    // Text and label are both new before the event, so a listener reading text() sees the value it
    // was told of.
    text_ = std::move(cut);
    UpdateLabel();
    if (sendCallback) {
        onValueChanged.Invoke(text_);
    }
}

void InputField::SetText(std::string_view text) {
    Set(text, true);
}
void InputField::SetTextWithoutNotify(std::string_view text) {
    Set(text, false);
}

// Filters typed characters only; SetText does not come through here. The position counts
// characters, and typing adds at the end, so a minus is taken only into an empty text.
bool InputField::Accepts(char32_t c, std::size_t position) const {
    // A newline gets past this test but still has to suit the content type, so the number types
    // refuse it.
    if (c < 0x20 && c != '\n') {
        return false;
    }
    switch (contentType) {
    case ContentType::IntegerNumber:
        return IsDigit(c) || (c == '-' && position == 0);
    case ContentType::DecimalNumber:
        return IsDigit(c) || (c == '-' && position == 0) ||
               (c == '.' && text_.find('.') == std::string::npos);
    case ContentType::Alphanumeric:
        return IsDigit(c) || IsLetter(c);
    case ContentType::Name:
        return IsLetter(c) || c == ' ' || c == '\'';
    case ContentType::EmailAddress:
        return IsDigit(c) || IsLetter(c) ||
               std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
    case ContentType::Pin:
        return IsDigit(c);
    case ContentType::Standard:
    case ContentType::Autocorrected:
    case ContentType::Password:
    case ContentType::Custom:
        return true;
    }
    return true;
}

void InputField::Append(char32_t c) {
    const std::size_t count = Characters();
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) {
        return;
    }
    if (!Accepts(c, count)) {
        return;
    }
    // Works on a copy because Set compares with text_; changing text_ in place would look like no
    // change and skip the label and the event.
    std::string next = text_;
    Utf8::Append(next, c);
    Set(next, true);
}

void InputField::Backspace() {
    if (text_.empty()) {
        return;
    }
    // Steps back over continuation bytes to the lead byte. For "aé" (61 C3 A9) last goes from 2 to
    // 1, leaving "a".
    std::size_t last = text_.size() - 1;
    while (last > 0 && Utf8::IsContinuation(text_[last])) {
        --last;
    }
    // Set builds its own string before replacing text_, so this view into text_ stays valid while
    // it is read.
    Set(std::string_view(text_).substr(0, last), true);
}

// The mask has one star per character, not per byte, so its length matches what was typed.
void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        label->SetText(contentType == ContentType::Password || contentType == ContentType::Pin
                           ? std::string(Characters(), '*')
                           : text_);
    }
    if (Graphic* hint = placeholder.get()) {
        hint->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (readOnly || !isActiveAndEnabled() || !IsInteractable() || focused_) {
        return;
    }
    // Set before the selection below, so a call back into this method meanwhile stops at the
    // guard.
    focused_ = true;
    original_ = text_;
    if (EventSystem* events = EventSystem::current();
        events != nullptr && events->currentSelectedGameObject() != gameObject()) {
        events->SetSelectedGameObject(gameObject());
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event. With the guard above, an edit ended by return does not raise
    // onEndEdit again when the field is later deselected.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        ActivateInputField();
    }
}

void InputField::OnSubmit(BaseEventData&) {
    if (!focused_) {
        ActivateInputField();
    }
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused_) {
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Going through Set raises onValueChanged if the text differs; onEndEdit then carries the
        // restored text.
        Set(original_, true);
        DeactivateInputField();
        eventData.Use();
        return;
    }
    const std::string& typed = Input::inputString();
    // Return can clear the focus halfway, and the rest of the frame's characters are dropped:
    // "ab\ncd" in a single line field adds only "ab".
    for (std::size_t i = 0; i < typed.size() && focused_;) {
        const char32_t c = Utf8::Decode(typed, i);
        if (c == '\b') {
            Backspace();
        } else if (c == '\n' || c == '\r') {
            // A carriage return is stored as '\n' too. MultiLineSubmit ends the edit just as
            // SingleLine does.
            if (lineType == LineType::MultiLineNewline) {
                Append('\n');
            } else {
                DeactivateInputField();
            }
        } else {
            Append(c);
        }
    }
    eventData.Use();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // The copy constructor sets the text without touching the label, so the label catches up here.
    UpdateLabel();
}

void InputField::OnDisable() {
    focused_ = false;
    Selectable::OnDisable();
}

} // namespace engine::ui
