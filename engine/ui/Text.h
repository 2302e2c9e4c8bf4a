#pragma once

#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

#include <string>
#include <string_view>

namespace engine::ui {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// A text on a canvas. Headless there are no glyphs: sizes come from fixed metrics (a
// Latin character is 0.55 of the font size wide, a wide one such as a CJK character 1.0,
// a line 1.15 times the font size high), so layout is stable and testable.
class Text : public Graphic, public ILayoutElement {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool alignByGeometry = false;

    // The text without its rich-text tags when rich text is on.
    [[nodiscard]] std::string GetParsedText() const;
    // Lines after wrapping to the rectangle's width (when wrapping).
    [[nodiscard]] int lineCount() const;

    [[nodiscard]] float minWidth() const override { return 0.0f; }
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float flexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float minHeight() const override { return 0.0f; }
    [[nodiscard]] float preferredHeight() const override;
    [[nodiscard]] float flexibleHeight() const override { return -1.0f; }
    [[nodiscard]] bool AddLayoutInputs(LayoutHash& hash) const override;

    // The metrics.
    [[nodiscard]] static float Advance(char32_t character, int fontSize);
    [[nodiscard]] static float LineHeight(int fontSize, float lineSpacing);
    // Width of the widest line without wrapping.
    [[nodiscard]] static float MeasureWidth(std::string_view text, int fontSize);
    // Lines once wrapped at `width` (words move to the next line; a long word breaks).
    [[nodiscard]] static int CountLines(std::string_view text, int fontSize, float width);
    // Rich-text tags removed.
    [[nodiscard]] static std::string StripRichText(std::string_view text);

private:
    std::string text_;
    std::string font_ = "Arial";
};

} // namespace engine::ui
