/*
 * Works out how much room a control's content takes in a given style. CalcSize strips rich-text
 * tags when the style uses them, measures what will be shown, combines text and image, then adds
 * padding and applies fixed sizes. CalcHeight answers for a known width and falls back on CalcSize
 * unless words wrap.
 */
#include "engine/gui/GUIStyle.h"

#include "engine/render/Texture.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

float GUIStyle::lineHeight() const {
    return ui::Text::LineHeight(effectiveFontSize(), 1.0f);
}

Vector2 GUIStyle::CalcSize(const GUIContent& content) const {
    // Tags take no room on screen, so they must go before measuring.
    const std::string shown = richText ? ui::Text::StripRichText(content.text) : content.text;
    Vector2 size;
    const bool showText = imagePosition != ImagePosition::ImageOnly && !shown.empty();
    const bool showImage = imagePosition != ImagePosition::TextOnly && content.image != nullptr;
    if (showText) {
        size.x = ui::Text::MeasureWidth(shown, effectiveFontSize());
        size.y =
            static_cast<float>(std::count(shown.begin(), shown.end(), '\n') + 1) * lineHeight();
    }
    if (showImage) {
        const auto width = static_cast<float>(content.image->width());
        const auto height = static_cast<float>(content.image->height());
        // With text 40 by 14 and an image 16 by 16, ImageAbove gives 40 by 30; beside the text it
        // gives 56 by 16.
        if (imagePosition == ImagePosition::ImageAbove) {
            size.x = std::max(size.x, width);
            size.y += height;
        } else {
            size.x += width;
            size.y = std::max(size.y, height);
        }
    }
    size.x += static_cast<float>(padding.horizontal());
    size.y += static_cast<float>(padding.vertical());
    // Fixed sizes come last because they replace the whole size, padding included.
    if (fixedWidth > 0.0f) {
        size.x = fixedWidth;
    }
    if (fixedHeight > 0.0f) {
        size.y = fixedHeight;
    }
    return size;
}

float GUIStyle::CalcHeight(const GUIContent& content, float width) const {
    if (fixedHeight > 0.0f) {
        return fixedHeight;
    }
    if (!wordWrap) {
        return CalcSize(content).y;
    }
    const std::string shown = richText ? ui::Text::StripRichText(content.text) : content.text;
    // Words wrap inside the padding, so it comes off the width here and returns to the height
    // below.
    const float inner = width - static_cast<float>(padding.horizontal());
    const int lines = ui::Text::CountLines(shown, effectiveFontSize(), inner);
    return static_cast<float>(lines) * lineHeight() + static_cast<float>(padding.vertical());
}

const GUIStyle& GUIStyle::none() {
    static const GUIStyle style = [] {
        GUIStyle s("none");
        s.stretchWidth = false;
        return s;
    }();
    return style;
}

} // namespace engine
