/*
 * Offers counterparts of the GUI controls that take a list of size options in place of a
 * rectangle. The option builders pack a kind and a number into a GUILayoutOption, and the layout
 * weighs that list when it hands out a rectangle. Everything is static and the caller owns the
 * values: what a toggle, field, slider or scroll view returns must be kept and passed back on the
 * next call. Begin and End calls must pair up and nest.
 */
#pragma once

#include "engine/gui/GUI.h"
#include "engine/gui/GUILayoutOption.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The automatic-layout form of the GUI: controls stack in columns and rows inside the
// screen, an area, a window or a scroll view, sized from their content and options.
class GUILayout {
public:
    using Options = std::initializer_list<GUILayoutOption>;

    [[nodiscard]] static GUILayoutOption Width(float width) {
        return {GUILayoutOption::Type::FixedWidth, width};
    }
    [[nodiscard]] static GUILayoutOption Height(float height) {
        return {GUILayoutOption::Type::FixedHeight, height};
    }
    [[nodiscard]] static GUILayoutOption MinWidth(float width) {
        return {GUILayoutOption::Type::MinWidth, width};
    }
    [[nodiscard]] static GUILayoutOption MaxWidth(float width) {
        return {GUILayoutOption::Type::MaxWidth, width};
    }
    [[nodiscard]] static GUILayoutOption MinHeight(float height) {
        return {GUILayoutOption::Type::MinHeight, height};
    }
    [[nodiscard]] static GUILayoutOption MaxHeight(float height) {
        return {GUILayoutOption::Type::MaxHeight, height};
    }
    // The flag travels as 1 or 0 in the option's number, so ExpandWidth(false) is a request of its
    // own and differs from leaving the option out.
    [[nodiscard]] static GUILayoutOption ExpandWidth(bool expand) {
        return {GUILayoutOption::Type::StretchWidth, expand ? 1.0f : 0.0f};
    }
    [[nodiscard]] static GUILayoutOption ExpandHeight(bool expand) {
        return {GUILayoutOption::Type::StretchHeight, expand ? 1.0f : 0.0f};
    }

    static void Label(const GUIContent& content, Options options = {},
                      const GUIStyle* style = nullptr);
    static void Box(const GUIContent& content, Options options = {},
                    const GUIStyle* style = nullptr);
    // True only in the event that completes the click, so the action runs once; RepeatButton keeps
    // returning true while held down inside.
    static bool Button(const GUIContent& content, Options options = {},
                       const GUIStyle* style = nullptr);
    static bool RepeatButton(const GUIContent& content, Options options = {},
                             const GUIStyle* style = nullptr);
    static bool Toggle(bool value, const GUIContent& content, Options options = {},
                       const GUIStyle* style = nullptr);
    static std::string TextField(std::string_view text, Options options = {}, int maxLength = -1,
                                 const GUIStyle* style = nullptr);
    static std::string TextArea(std::string_view text, Options options = {}, int maxLength = -1,
                                const GUIStyle* style = nullptr);
    static float HorizontalSlider(float value, float leftValue, float rightValue,
                                  Options options = {});
    static float VerticalSlider(float value, float topValue, float bottomValue,
                                Options options = {});
    static int SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount,
                             Options options = {}, const GUIStyle* style = nullptr);
    static int Toolbar(int selected, const std::vector<std::string>& texts, Options options = {},
                       const GUIStyle* style = nullptr);

    static void Space(float pixels);
    static void FlexibleSpace();
    // Without a style the group only arranges its children; with one, it also draws a box of that
    // style behind them.
    static void BeginHorizontal(Options options = {}, const GUIStyle* style = nullptr);
    static void EndHorizontal();
    static void BeginVertical(Options options = {}, const GUIStyle* style = nullptr);
    // Closes the innermost group whatever its direction, exactly as EndHorizontal does.
    static void EndVertical();
    // An area of the screen with its own layout; its origin is the area's corner.
    static void BeginArea(const Rect& screenRect);
    // Close the groups opened inside the area first, since this ends the layout level and the GUI
    // group together.
    static void EndArea();
    static Vector2 BeginScrollView(Vector2 scrollPosition, Options options = {});
    static void EndScrollView();
    // Placed by screenRect, not by the surrounding layout; of the options, only Width and Height
    // have an effect. Pass the returned rectangle back in, or a dragged window returns to its old
    // place.
    static Rect Window(int id, const Rect& screenRect, const GUI::WindowFunction& function,
                       const GUIContent& title, Options options = {});

    // The rectangle layout gives a control of `size` (for custom controls).
    [[nodiscard]] static Rect GetRect(const Vector2& size, const GUIStyle& style,
                                      Options options = {});
};

} // namespace engine
