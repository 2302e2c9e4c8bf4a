/*
 * Turns automatic-layout calls into their GUI counterparts: content is measured with a style, the
 * current GuiSystem's layout assigns a rectangle for that size, and the GUI function does the rest
 * there. Begin calls open a level in that layout, areas and scroll views also push a GUI group,
 * and the matching End calls undo this. Without a current GuiSystem the layout steps are skipped
 * and GetRect yields a zero rectangle.
 */
#include "engine/gui/GUILayout.h"

#include "engine/gui/GUISkin.h"
#include "engine/gui/GuiSystem.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

GuiSystem* Gui() {
    return GuiSystem::Current();
}

const GUISkin& Skin() {
    // Static, so the reference handed out stays valid after the return when there is no GuiSystem
    // or it has no skin.
    static const GUISkin fallback;
    GuiSystem* gui = Gui();
    return gui != nullptr && gui->skin ? *gui->skin : fallback;
}

// The span only views the caller's option list, whose array normally ends with the calling
// expression, so it must not be stored.
std::span<const GUILayoutOption> Span(GUILayout::Options options) {
    return {options.begin(), options.size()};
}

} // namespace

Rect GUILayout::GetRect(const Vector2& size, const GUIStyle& style, Options options) {
    GuiSystem* gui = Gui();
    return gui != nullptr ? gui->layout.GetRect(size, style, Span(options)) : Rect::zero;
}

void GUILayout::Label(const GUIContent& content, Options options, const GUIStyle* style) {
    // The resolved style serves both to measure and to draw, so the two agree; the other styled
    // controls follow the same pattern.
    const GUIStyle& look = GUI::Style(style, Skin().label);
    GUI::Label(GetRect(look.CalcSize(content), look, options), content, &look);
}

void GUILayout::Box(const GUIContent& content, Options options, const GUIStyle* style) {
    const GUIStyle& look = GUI::Style(style, Skin().box);
    GUI::Box(GetRect(look.CalcSize(content), look, options), content, &look);
}

bool GUILayout::Button(const GUIContent& content, Options options, const GUIStyle* style) {
    const GUIStyle& look = GUI::Style(style, Skin().button);
    return GUI::Button(GetRect(look.CalcSize(content), look, options), content, &look);
}

bool GUILayout::RepeatButton(const GUIContent& content, Options options, const GUIStyle* style) {
    const GUIStyle& look = GUI::Style(style, Skin().button);
    return GUI::RepeatButton(GetRect(look.CalcSize(content), look, options), content, &look);
}

bool GUILayout::Toggle(bool value, const GUIContent& content, Options options,
                       const GUIStyle* style) {
    const GUIStyle& look = GUI::Style(style, Skin().toggle);
    return GUI::Toggle(GetRect(look.CalcSize(content), look, options), value, content, &look);
}

std::string GUILayout::TextField(std::string_view text, Options options, int maxLength,
                                 const GUIStyle* style) {
    const GUIStyle& look = GUI::Style(style, Skin().textField);
    Vector2 size = look.CalcSize(GUIContent(std::string(text)));
    // Short or empty text still gets a field one line plus vertical padding high: with a line
    // height of 16 and padding of 3 above and below, at least 22.
    size.y = std::max(size.y, look.lineHeight() + static_cast<float>(look.padding.vertical()));
    return GUI::TextField(GetRect(size, look, options), text, maxLength, &look);
}

std::string GUILayout::TextArea(std::string_view text, Options options, int maxLength,
                                const GUIStyle* style) {
    const GUIStyle& look = GUI::Style(style, Skin().textArea);
    return GUI::TextArea(GetRect(look.CalcSize(GUIContent(std::string(text))), look, options), text,
                         maxLength, &look);
}

float GUILayout::HorizontalSlider(float value, float leftValue, float rightValue, Options options) {
    const GUIStyle& look = Skin().horizontalSlider;
    // 50 is only the width asked for, before the options apply. No style is passed on, so GUI
    // picks the skin's own slider and thumb.
    return GUI::HorizontalSlider(GetRect({50.0f, look.fixedHeight}, look, options), value,
                                 leftValue, rightValue);
}

float GUILayout::VerticalSlider(float value, float topValue, float bottomValue, Options options) {
    const GUIStyle& look = Skin().verticalSlider;
    return GUI::VerticalSlider(GetRect({look.fixedWidth, 50.0f}, look, options), value, topValue,
                               bottomValue);
}

int GUILayout::SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount,
                             Options options, const GUIStyle* style) {
    const GUIStyle& look = GUI::Style(style, Skin().button);
    // At least one column, so the division below cannot be by zero when Toolbar passes 0 for an
    // empty list.
    const int columns = std::max(1, xCount);
    // Rounds up so that a part-filled last row counts: 5 texts in 2 columns give (5 + 2 - 1) / 2 =
    // 3 rows, and no texts give 0.
    const int rows = (static_cast<int>(texts.size()) + columns - 1) / columns;
    Vector2 cell;
    for (const std::string& text : texts) {
        const Vector2 size = look.CalcSize(GUIContent(text));
        cell = Vector2::Max(cell, size);
    }
    // Adds gaps of 4 between cells, not around them: cells of 40 by 20 in 2 columns and 3 rows
    // need 84 by 68.
    const Vector2 size{
        cell.x * static_cast<float>(columns) + 4.0f * static_cast<float>(columns - 1),
        cell.y * static_cast<float>(rows) + 4.0f * static_cast<float>(std::max(0, rows - 1))};
    return GUI::SelectionGrid(GetRect(size, look, options), selected, texts, xCount, &look);
}

int GUILayout::Toolbar(int selected, const std::vector<std::string>& texts, Options options,
                       const GUIStyle* style) {
    // As many columns as texts makes a single row.
    return SelectionGrid(selected, texts, static_cast<int>(texts.size()), options, style);
}

void GUILayout::Space(float pixels) {
    if (GuiSystem* gui = Gui()) {
        (void)gui->layout.Space(pixels);
    }
}

void GUILayout::FlexibleSpace() {
    if (GuiSystem* gui = Gui()) {
        (void)gui->layout.FlexibleSpace();
    }
}

void GUILayout::BeginHorizontal(Options options, const GUIStyle* style) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return;
    }
    const Rect rect = gui->layout.BeginGroup(false, style, Span(options));
    if (style != nullptr) {
        // Drawn before the children, so they appear on top of it.
        GUI::Box(rect, {}, style);
    }
}

void GUILayout::EndHorizontal() {
    if (GuiSystem* gui = Gui()) {
        gui->layout.EndGroup();
    }
}

void GUILayout::BeginVertical(Options options, const GUIStyle* style) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return;
    }
    const Rect rect = gui->layout.BeginGroup(true, style, Span(options));
    if (style != nullptr) {
        GUI::Box(rect, {}, style);
    }
}

void GUILayout::EndVertical() {
    EndHorizontal();
}

void GUILayout::BeginArea(const Rect& screenRect) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return;
    }
    gui->PushGroup(screenRect);
    // Starts at 0,0 because the pushed group has already moved the origin to the area's corner;
    // using screenRect's x and y here would shift the contents twice.
    gui->layout.BeginArea({0.0f, 0.0f, screenRect.width, screenRect.height});
}

void GUILayout::EndArea() {
    if (GuiSystem* gui = Gui()) {
        gui->layout.EndArea();
        gui->PopGroup();
    }
}

Vector2 GUILayout::BeginScrollView(Vector2 scrollPosition, Options options) {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return scrollPosition;
    }
    const GUIStyle& look = Skin().scrollView;
    const Rect view = gui->layout.GetRect({100.0f, 100.0f}, look, Span(options));
    const Rect content = gui->layout.BeginScrollContent();
    Vector2 position = scrollPosition;
    // In the layout pass the offset comes back unchanged; in other passes GUI may return a
    // scrolled one.
    if (!gui->layout.layoutPass()) {
        position = GUI::BeginScrollView(view, scrollPosition, content);
    } else {
        gui->PushGroup(view); // keeps groups balanced; nothing is drawn in the layout event
    }
    return position;
}

void GUILayout::EndScrollView() {
    GuiSystem* gui = Gui();
    if (gui == nullptr) {
        return;
    }
    gui->layout.EndArea();
    gui->PopGroup();
}

Rect GUILayout::Window(int id, const Rect& screenRect, const GUI::WindowFunction& function,
                       const GUIContent& title, Options options) {
    Rect rect = screenRect;
    // Only fixed sizes count here, the last of a kind winning; other options are ignored. A 200 by
    // 100 rectangle with Width(300) becomes 300 by 100 at the same position.
    for (const GUILayoutOption& option : options) {
        if (option.type == GUILayoutOption::Type::FixedWidth) {
            rect.width = option.value;
        } else if (option.type == GUILayoutOption::Type::FixedHeight) {
            rect.height = option.value;
        }
    }
    return GUI::Window(id, rect, function, title);
}

} // namespace engine
