/*
 * Holds named values in one map per type, with helpers to look them up, set them and clear them.
 * Set and Get are templates that take the map to work on, so the owner picks the type by picking
 * the map. The same name may exist in several maps at once, and Has accepts a match in any of
 * them.
 */
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// Named shader inputs, shared by materials and property blocks.
struct MaterialProperties {
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };

    // The transparent std::less<> lets find and contains take a string_view without building a
    // std::string.
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vector4, std::less<>> vectors;
    std::map<std::string, TextureSlot, std::less<>> textures;

    [[nodiscard]] bool Has(std::string_view name) const {
        return floats.contains(name) || ints.contains(name) || colors.contains(name) ||
               vectors.contains(name) || textures.contains(name);
    }
    [[nodiscard]] bool empty() const {
        return floats.empty() && ints.empty() && colors.empty() && vectors.empty() &&
               textures.empty();
    }
    void Clear() { *this = MaterialProperties{}; }

    // The key string is built just when the name is new; an existing entry is overwritten.
    template <class Map, class Value>
    static void Set(Map& map, std::string_view name, const Value& value) {
        if (auto it = map.find(name); it != map.end()) {
            it->second = value;
        } else {
            map.emplace(std::string(name), value);
        }
    }
    // Returns a copy, so a temporary fallback is fine.
    template <class Map, class Value>
    [[nodiscard]] static Value Get(const Map& map, std::string_view name, const Value& fallback) {
        auto it = map.find(name);
        return it == map.end() ? fallback : it->second;
    }
};

} // namespace engine
