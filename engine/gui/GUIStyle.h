#pragma once

#include "engine/gui/GUIContent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectOffset.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

// The look of a control in one state.
struct GUIStyleState {
    std::shared_ptr<Texture2D> background;
    Color textColor = Color::black;
};

enum class ImagePosition { ImageLeft = 0, ImageAbove = 1, ImageOnly = 2, TextOnly = 3 };
enum class TextClipping { Overflow = 0, Clip = 1 };

// How an immediate-mode control looks and how big it wants to be. Text is measured with
// the UI's headless metrics (see ui::Text).
class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string name) : name(std::move(name)) {}

    std::string name;
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;
    GUIStyleState focused;
    GUIStyleState onNormal;
    GUIStyleState onHover;
    GUIStyleState onActive;
    GUIStyleState onFocused;
    RectOffset border;
    RectOffset margin;
    RectOffset padding;
    RectOffset overflow;
    std::string font;
    int fontSize = 0; // 0: the default size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = true;
    TextClipping clipping = TextClipping::Overflow;
    ImagePosition imagePosition = ImagePosition::ImageLeft;
    Vector2 contentOffset;
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    bool stretchWidth = true;
    bool stretchHeight = false;

    static constexpr int DefaultFontSize = 12;

    [[nodiscard]] int effectiveFontSize() const {
        return fontSize > 0 ? fontSize : DefaultFontSize;
    }
    // The size the content needs with padding (fixed sizes win).
    [[nodiscard]] Vector2 CalcSize(const GUIContent& content) const;
    // The height the content needs at a width, wrapping words when wordWrap is on.
    [[nodiscard]] float CalcHeight(const GUIContent& content, float width) const;
    [[nodiscard]] float lineHeight() const;

    // A style that draws nothing and adds no room.
    [[nodiscard]] static const GUIStyle& none();
};

} // namespace engine
