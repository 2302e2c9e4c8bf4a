#pragma once

#include "engine/core/Ptr.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine::ui {

class Graphic;
class Text;

// A line (or lines) of text typed by the player. Clicking focuses it; while focused it
// takes the frame's typed characters (Input::inputString), filtered by its content type
// and limit; return ends the edit (onEndEdit), escape restores the text it had.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IUpdateSelectedHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    using OnChangeEvent = Event<std::string>;
    using SubmitEvent = Event<std::string>;

    InputField() = default;
    InputField(const InputField& other);

    Ptr<Text> textComponent;
    Ptr<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // Characters at most; 0 for no limit.
    int characterLimit = 0;
    bool readOnly = false;
    OnChangeEvent onValueChanged;
    SubmitEvent onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Cut to the limit; raises onValueChanged when it changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    [[nodiscard]] bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(std::string_view text, bool sendCallback);
    [[nodiscard]] bool Accepts(char32_t character, std::size_t position) const;
    void Append(char32_t character);
    void Backspace();
    void UpdateLabel();
    [[nodiscard]] std::size_t Characters() const;

    std::string text_;
    std::string original_;
    bool focused_ = false;
};

} // namespace engine::ui
