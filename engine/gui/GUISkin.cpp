/*
 * Fills a skin with default paddings, margins, alignments, colours and sizes for the built-in
 * controls, and looks styles up by name. FindStyle searches the built-in styles, then the custom
 * ones, and may return null; GetStyle builds on it and falls back to the label style, so its
 * callers need no null check.
 */
#include "engine/gui/GUISkin.h"

#include "engine/core/Log.h"
#include "engine/core/TextCompare.h"

#include <cctype>

namespace engine {

GUISkin::GUISkin() {
    const Color light{0.9f, 0.9f, 0.9f, 1.0f};
    box.padding = {4, 4, 4, 4};
    box.margin = {4, 4, 4, 4};
    box.alignment = TextAnchor::UpperCenter;
    box.normal.textColor = light;
    label.padding = {2, 2, 3, 3};
    label.margin = {4, 4, 4, 4};
    label.normal.textColor = light;
    button.padding = {6, 6, 3, 3};
    button.margin = {4, 4, 4, 4};
    button.alignment = TextAnchor::MiddleCenter;
    button.normal.textColor = light;
    toggle.padding = {15, 0, 3, 0};
    toggle.margin = {4, 4, 4, 4};
    toggle.normal.textColor = light;
    textField.padding = {3, 3, 3, 3};
    textField.margin = {4, 4, 4, 4};
    textField.normal.textColor = light;
    // Must come after textField is filled in, since the copy takes its values as they are now. It
    // also takes textField's name, which is replaced because FindStyle searches by name.
    textArea = textField;
    textArea.name = "textarea";
    textArea.wordWrap = true;
    window.padding = {8, 8, 20, 8};
    window.alignment = TextAnchor::UpperCenter;
    window.normal.textColor = light;
    // GUILayout::HorizontalSlider asks the layout for this height, so it sets how thick a laid-out
    // slider is.
    horizontalSlider.fixedHeight = 12.0f;
    horizontalSlider.margin = {4, 4, 4, 4};
    horizontalSliderThumb.fixedWidth = 10.0f;
    horizontalSliderThumb.fixedHeight = 12.0f;
    verticalSlider.fixedWidth = 12.0f;
    verticalSlider.margin = {4, 4, 4, 4};
    verticalSlider.stretchWidth = false;
    verticalSlider.stretchHeight = true;
    verticalSliderThumb.fixedWidth = 12.0f;
    verticalSliderThumb.fixedHeight = 10.0f;
    horizontalScrollbar.fixedHeight = 15.0f;
    verticalScrollbar.fixedWidth = 15.0f;
    scrollView.stretchHeight = true;
}

const GUIStyle* GUISkin::FindStyle(std::string_view name) const {
    const GUIStyle* builtIn[] = {&box,
                                 &label,
                                 &textField,
                                 &textArea,
                                 &button,
                                 &toggle,
                                 &window,
                                 &horizontalSlider,
                                 &horizontalSliderThumb,
                                 &verticalSlider,
                                 &verticalSliderThumb,
                                 &horizontalScrollbar,
                                 &verticalScrollbar,
                                 &scrollView};
    // Built-in styles go first, so a custom style whose name differs from a built-in one only in
    // letter case is not reached; among custom styles the first match wins.
    for (const GUIStyle* style : builtIn) {
        if (EqualsIgnoreCase(style->name, name)) {
            return style;
        }
    }
    for (const GUIStyle& style : customStyles) {
        if (EqualsIgnoreCase(style.name, name)) {
            return &style;
        }
    }
    return nullptr;
}

const GUIStyle& GUISkin::GetStyle(std::string_view name) const {
    if (const GUIStyle* style = FindStyle(name)) {
        return *style;
    }
    // Logged on each failed lookup, so a wrong name used in a GUI pass warns every time.
    Log::Warning("Unable to find style '" + std::string(name) + "' in skin");
    return label;
}

} // namespace engine
