#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 physics and rendering layers by number and name, and masks of them.
struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int mask) : value(mask) {}
    operator int() const { return value; }

    // -1 when no layer has the name.
    [[nodiscard]] static int NameToLayer(std::string_view name);
    // Empty when the layer has no name.
    [[nodiscard]] static std::string LayerToName(int layer);
    [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);

    // The project's layer table; content names its layers at start-up.
    static void SetLayerName(int layer, std::string name);
    // Back to the engine's built-in names only.
    static void ResetNames();
};

} // namespace engine
