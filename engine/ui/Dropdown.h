#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace engine::ui {

class Image;
class Text;

// A choice among options: the caption shows the chosen one; clicking opens the list
// (headless: the expanded flag), choosing an item closes it.
class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };
    using DropdownEvent = Event<int>;

    Dropdown() = default;
    Dropdown(const Dropdown& other);

    Ptr<Text> captionText;
    Ptr<Image> captionImage;
    std::vector<OptionData> options;
    DropdownEvent onValueChanged;

    [[nodiscard]] int value() const { return value_; }
    // Kept within the options; raises onValueChanged when it changes.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& added);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return expanded_; }
    // An item of the open list was chosen.
    void OnSelectItem(int index);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void OnEnable() override;

private:
    void Set(int value, bool sendCallback);

    int value_ = 0;
    bool expanded_ = false;
};

} // namespace engine::ui
