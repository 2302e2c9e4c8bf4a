#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace Game::Character::Utils {

// One-row widgets of the immediate-mode GUI layout, for the live configuration window. Each
// returns whether the value changed.
class GUIUtils {
public:
    static inline float labelMaxWidth = 130.0f;

    static bool SliderEdit(const std::string& label, float min, float max, float& value);
    static bool SliderEdit(const std::string& label, int min, int max, int& value);
    static bool Toggle(const std::string& label, bool& value);
    static bool String(const std::string& label, std::string& input);
    // One text field per component; the first text that does not parse stops the update.
    static bool Vector2(const std::string& label, engine::Vector2& input);
    static bool Vector3(const std::string& label, engine::Vector3& input);
    static void Separator(const std::string& label, float height);
    // Draws nothing and leaves the index: reports no change.
    static bool Selection(const std::string& label, const std::vector<std::string>& labels,
                          int& index);
};

} // namespace Game::Character::Utils
