#pragma once

#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GUISkin;
class Texture;

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

// The immediate-mode GUI for debug panels and the loading screen: called from
// GuiBehaviour::OnGUI, rectangles in GUI points (origin top left, y down) of the current
// group. A null style means the skin's style for the control.
class GUI {
public:
    [[nodiscard]] static const std::shared_ptr<GUISkin>& skin();
    // Null restores the default skin.
    static void SetSkin(std::shared_ptr<GUISkin> skin);
    [[nodiscard]] static Color color();
    static void SetColor(const Color& color);
    [[nodiscard]] static Color backgroundColor();
    static void SetBackgroundColor(const Color& color);
    [[nodiscard]] static Color contentColor();
    static void SetContentColor(const Color& color);
    // Off: controls draw greyed and do not react.
    [[nodiscard]] static bool enabled();
    static void SetEnabled(bool enabled);
    // Set by a control whose value changed in this pass.
    [[nodiscard]] static bool changed();
    static void SetChanged(bool changed);
    [[nodiscard]] static int depth();
    static void SetDepth(int depth);
    [[nodiscard]] static Matrix4x4 matrix();
    static void SetMatrix(const Matrix4x4& matrix);

    static void Label(const Rect& position, const GUIContent& content,
                      const GUIStyle* style = nullptr);
    static void Box(const Rect& position, const GUIContent& content,
                    const GUIStyle* style = nullptr);
    // True in the event in which a press inside is released inside.
    static bool Button(const Rect& position, const GUIContent& content,
                       const GUIStyle* style = nullptr);
    // True while held down inside.
    static bool RepeatButton(const Rect& position, const GUIContent& content,
                             const GUIStyle* style = nullptr);
    static bool Toggle(const Rect& position, bool value, const GUIContent& content,
                       const GUIStyle* style = nullptr);
    // Takes the typed characters while focused (a click focuses it); maxLength < 0: none.
    static std::string TextField(const Rect& position, std::string_view text, int maxLength = -1,
                                 const GUIStyle* style = nullptr);
    static std::string TextArea(const Rect& position, std::string_view text, int maxLength = -1,
                                const GUIStyle* style = nullptr);
    static float HorizontalSlider(const Rect& position, float value, float leftValue,
                                  float rightValue, const GUIStyle* slider = nullptr,
                                  const GUIStyle* thumb = nullptr);
    static float VerticalSlider(const Rect& position, float value, float topValue,
                                float bottomValue, const GUIStyle* slider = nullptr,
                                const GUIStyle* thumb = nullptr);
    // A grid of buttons, xCount to a row; the chosen index.
    static int SelectionGrid(const Rect& position, int selected,
                             std::span<const GUIContent> contents, int xCount,
                             const GUIStyle* style = nullptr);
    static int SelectionGrid(const Rect& position, int selected,
                             const std::vector<std::string>& texts, int xCount,
                             const GUIStyle* style = nullptr);
    static int Toolbar(const Rect& position, int selected, const std::vector<std::string>& texts,
                       const GUIStyle* style = nullptr);
    static void DrawTexture(const Rect& position, const std::shared_ptr<Texture>& image,
                            ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                            float imageAspect = 0.0f);
    static void DrawTextureWithTexCoords(const Rect& position,
                                         const std::shared_ptr<Texture>& image,
                                         const Rect& texCoords, bool alphaBlend = true);

    // A group moves the origin of what is drawn inside it.
    static void BeginGroup(const Rect& position, const GUIContent& content = {},
                           const GUIStyle* style = nullptr);
    static void EndGroup();
    // Shows viewRect through position, scrolled by the returned offset (the wheel scrolls).
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition,
                                   const Rect& viewRect, bool alwaysShowHorizontal = false,
                                   bool alwaysShowVertical = false);
    static void EndScrollView();

    using WindowFunction = std::function<void(int)>;
    // A window: its box, then `function` drawing inside it (GUILayout calls lay out in its
    // client area). Returns the rectangle, moved when DragWindow was dragged.
    static Rect Window(int id, const Rect& clientRect, const WindowFunction& function,
                       const GUIContent& title, const GUIStyle* style = nullptr);
    // Inside a window function: dragging this part of the window (all of it when empty)
    // moves the window.
    static void DragWindow(const Rect& position);
    static void DragWindow();

    static void SetNextControlName(std::string_view name);
    [[nodiscard]] static std::string GetNameOfFocusedControl();
    static void FocusControl(std::string_view name);

    // Sizes a control of this kind wants (for GUILayout).
    [[nodiscard]] static const GUIStyle& Style(const GUIStyle* style, const GUIStyle& fallback);
};

} // namespace engine
