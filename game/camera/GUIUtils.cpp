/*
 * Draws labelled rows for editing values in place. Each editor passes the current value to a
 * widget, compares what comes back, stores it through the reference and reports whether it
 * differs. The vector editors share EditComponents, which goes through text and therefore needs
 * FloatText and ParseFloat to decide what counts as an edit.
 */
#include "game/camera/GUIUtils.h"

#include "engine/gui/GUILayout.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Game::Character::Utils {

namespace {

using engine::GUILayout;

// %g keeps six significant digits, so 0.1234567 is shown as 0.123457 and the text may not restore
// the exact value.
std::string FloatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// The whole text must be a number: "" and "1.5x" fail. The latter still writes 1.5 to value, so
// the result may be used only when this returns true.
bool ParseFloat(const std::string& text, float& value) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // std::from_chars accepts neither leading spaces nor a plus sign, so both are skipped by hand.
    while (begin < end && *begin == ' ') {
        ++begin;
    }
    if (begin < end && *begin == '+') {
        ++begin;
    }
    const auto [ptr, error] = std::from_chars(begin, end, value);
    return error == std::errc() && ptr == end && begin != end;
}

// Reads the fields in order; the first that does not parse stops the update.
bool EditComponents(const std::string& label, float* components, int count) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label, {GUILayout::Width(GUIUtils::labelMaxWidth)});
    bool changed = false;
    bool parsing = true;
    // Every field is drawn even after a failed parse, which keeps the row complete; components
    // accepted before the failure keep their new values.
    for (int i = 0; i < count; ++i) {
        const std::string text = GUILayout::TextField(FloatText(components[i]));
        float parsed = 0.0f;
        // Comparing texts instead of numbers leaves an untouched field at full precision, rather
        // than rounding it to the digits shown.
        if (parsing && text != FloatText(components[i])) {
            if (!ParseFloat(text, parsed)) {
                parsing = false;
                continue;
            }
            // Retyping "1" as "1.0" changes the text but not the number, and so reports no change.
            changed = changed || parsed != components[i];
            components[i] = parsed;
        }
    }
    GUILayout::EndHorizontal();
    return changed;
}

} // namespace

bool GUIUtils::SliderEdit(const std::string& label, float min, float max, float& value) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label, {GUILayout::Width(labelMaxWidth)});
    // A value that starts outside the range is pulled in and reported as a change without any
    // input: 12 in a range of 0 to 10 comes back as 10 at most. std::clamp requires min not to
    // exceed max.
    const float moved = std::clamp(GUILayout::HorizontalSlider(value, min, max), min, max);
    GUILayout::EndHorizontal();
    const bool changed = moved != value;
    value = moved;
    return changed;
}

bool GUIUtils::SliderEdit(const std::string& label, int min, int max, int& value) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label);
    const float moved = GUILayout::HorizontalSlider(
        static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    GUILayout::EndHorizontal();
    // The cast drops the fraction, so a slider at 3.9 yields 3.
    const int result = std::clamp(static_cast<int>(moved), min, max);
    const bool changed = result != value;
    value = result;
    return changed;
}

bool GUIUtils::Toggle(const std::string& label, bool& value) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label, {GUILayout::Width(labelMaxWidth)});
    const bool result = GUILayout::Toggle(value, std::string());
    GUILayout::EndHorizontal();
    const bool changed = result != value;
    value = result;
    return changed;
}

bool GUIUtils::String(const std::string& label, std::string& input) {
    GUILayout::BeginHorizontal();
    GUILayout::Label(label, {GUILayout::Width(labelMaxWidth)});
    std::string result = GUILayout::TextField(input);
    GUILayout::EndHorizontal();
    // The comparison has to come before the move, which gives up the contents of result.
    const bool changed = result != input;
    input = std::move(result);
    return changed;
}

bool GUIUtils::Vector2(const std::string& label, engine::Vector2& input) {
    float components[2] = {input.x, input.y};
    const bool changed = EditComponents(label, components, 2);
    input = engine::Vector2(components[0], components[1]);
    return changed;
}

bool GUIUtils::Vector3(const std::string& label, engine::Vector3& input) {
    float components[3] = {input.x, input.y, input.z};
    const bool changed = EditComponents(label, components, 3);
    input = engine::Vector3(components[0], components[1], components[2]);
    return changed;
}

void GUIUtils::Separator(const std::string& label, float height) {
    GUILayout::Box(label, {GUILayout::ExpandWidth(true), GUILayout::Height(height)});
}

bool GUIUtils::Selection(const std::string& /*label*/, const std::vector<std::string>& /*labels*/,
                         int& /*index*/) {
    // Selections are not edited in the live window.
    return false;
}

} // namespace Game::Character::Utils
