/*
 * Keeps a chosen index within the option list and mirrors that option into the caption widgets.
 * The open list is just a flag, raised by a left click or submit and lowered by choosing an item
 * or cancelling. Code that edits the public options directly has to call RefreshShownValue itself.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine::ui {

// The expanded flag is left out, so a copy starts closed.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other), captionText(other.captionText), captionImage(other.captionImage),
      options(other.options), onValueChanged(other.onValueChanged), value_(other.value_) {}

void Dropdown::Set(int value, bool sendCallback) {
    // With three options 7 becomes 2 and -1 becomes 0. The empty list is handled apart because
    // std::clamp must not get an upper bound below its lower one.
    const int clamped =
        options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (clamped == value_) {
        // The option behind an unchanged index may have been edited, so the caption is refreshed
        // but no event is raised.
        RefreshShownValue();
        return;
    }
    value_ = clamped;
    RefreshShownValue();
    if (sendCallback) {
        onValueChanged.Invoke(value_);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        options.push_back({text, nullptr});
    }
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& added) {
    options.insert(options.end(), added.begin(), added.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Written directly rather than through Set, so onValueChanged stays silent.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* shown = value_ >= 0 && value_ < static_cast<int>(options.size())
                                  ? &options[static_cast<std::size_t>(value_)]
                                  : nullptr;
    if (Text* caption = captionText.get()) {
        caption->SetText(shown != nullptr ? shown->text : std::string());
    }
    if (Image* picture = captionImage.get()) {
        picture->SetSprite(shown != nullptr ? shown->image : nullptr);
        picture->SetEnabled(shown != nullptr && shown->image != nullptr);
    }
}

void Dropdown::Show() {
    if (isActiveAndEnabled() && IsInteractable() && !options.empty()) {
        expanded_ = true;
    }
}

void Dropdown::Hide() {
    expanded_ = false;
}

void Dropdown::OnSelectItem(int index) {
    if (expanded_) {
        // Listeners run inside SetValue, before Hide, and so still see the list as expanded.
        SetValue(index);
        Hide();
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) {
        Show();
    }
}

void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}
void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

} // namespace engine::ui
