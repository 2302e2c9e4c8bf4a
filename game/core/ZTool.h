#pragma once

#include "engine/core/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string_view>

namespace engine {
class Canvas;
class Transform;
} // namespace engine

// Assorted static helpers: transforms, chance tests and local-time windows.
class ZTool {
public:
    // Puts the text on the system clipboard.
    static void CopyText(std::string_view text);
    // Creates the folder when it does not exist; returns the path.
    static std::filesystem::path CheckAndCreateDirectory(const std::filesystem::path& path);

    // The screen point of the position seen by the canvas's camera, in local coordinates of
    // the canvas's rectangle.
    [[nodiscard]] static engine::Vector2 WorldToScreenPoint(const engine::Canvas* canvas,
                                                            const engine::Vector3& position);

    // Local position zero, no local rotation, local scale one.
    static void Identity(engine::Transform* transform);
    // Replace the named components of the local position, keep the others.
    static void SetLocalPosX(engine::Transform* transform, float x);
    static void SetLocalPosY(engine::Transform* transform, float y);
    static void SetLocalPosZ(engine::Transform* transform, float z);
    static void SetLocalPosXY(engine::Transform* transform, float x, float y);
    static void SetLocalPosXZ(engine::Transform* transform, float x, float z);
    static void SetLocalPosYZ(engine::Transform* transform, float y, float z);
    // Parents the child under the parent, keeping its world placement.
    static void AddChild(engine::Transform* parent, engine::Transform* child);

    // A chance test: a random integer from [minInclusive, maxExclusive) is below range.
    [[nodiscard]] static bool IsInRange(int range, int minInclusive, int maxExclusive);
    // Monday to Friday while the local hour is 9 to 18 inclusive.
    [[nodiscard]] static bool InShieldTime();
    // True while the local date and time are before the given local moment; throws
    // std::invalid_argument for a moment that is not a date.
    [[nodiscard]] static bool InTimeRange(int year, int month, int day, int hour, int minute,
                                          int second);

    template <class T> [[nodiscard]] static const T& GetRandomFrom(std::span<const T> values) {
        if (values.empty()) {
            throw std::out_of_range("GetRandomFrom: no values to pick from");
        }
        return values[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(values.size())))];
    }
};
