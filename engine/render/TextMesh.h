/*
 * Stores the text and look of a world-space label. The setters keep values exactly as given, with
 * no range check or clamping, and the getters hand them back; strings and the colour come back as
 * references into the component. Nothing is derived or cached here, so settings can be changed in
 * any order.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <string>

namespace engine {

// Row by row from the top, three columns each, so value / 3 is the row and value % 3 the column:
// MiddleRight is 5, row 1 and column 2.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };
// The values combine as bits: Bold 1 | Italic 2 gives BoldAndItalic 3.
enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Text drawn in the world (labels over objects); its settings are the state.
class TextMesh : public Component {
public:
    TextMesh() = default;
    // Member-wise, so the copy starts with the same text and settings and then changes on its own.
    TextMesh(const TextMesh& other) = default;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Taken by value and moved, so a caller passing a temporary pays for no extra string copy.
    void SetText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    [[nodiscard]] FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style) { fontStyle_ = style; }
    [[nodiscard]] float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    [[nodiscard]] float offsetZ() const { return offsetZ_; }
    void SetOffsetZ(float offset) { offsetZ_ = offset; }
    [[nodiscard]] TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    [[nodiscard]] TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    [[nodiscard]] int tabSize() const { return tabSize_; }
    void SetTabSize(int size) { tabSize_ = size; }
    [[nodiscard]] bool richText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }
    [[nodiscard]] const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

private:
    std::string text_ = "Hello World";
    std::string font_ = "Arial";
    int fontSize_ = 0;
    FontStyle fontStyle_ = FontStyle::Normal;
    float characterSize_ = 1.0f;
    float lineSpacing_ = 1.0f;
    float offsetZ_ = 0.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    int tabSize_ = 4;
    bool richText_ = true;
    Color color_ = Color::white;
};

} // namespace engine
