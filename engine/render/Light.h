/*
 * Holds the settings of a light as plain values on a component. Setters store their argument and
 * getters hand it back, with no other work done on a change. Intensity and range are the two
 * settings kept from going negative; the rest are stored as given.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other) = default;

    [[nodiscard]] LightType type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    [[nodiscard]] float intensity() const { return intensity_; }
    // A negative value becomes 0, so -2 is stored as 0 while 0.5 stays 0.5.
    void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    [[nodiscard]] float range() const { return range_; }
    // Clamped at 0 like the intensity, so code reading the range need not handle a negative
    // distance.
    void SetRange(float range) { range_ = range < 0.0f ? 0.0f : range; }
    [[nodiscard]] float spotAngle() const { return spotAngle_; }
    // Taken in degrees and not limited here, so a caller that needs a certain range must check it.
    void SetSpotAngle(float degrees) { spotAngle_ = degrees; }
    [[nodiscard]] const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    [[nodiscard]] LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    [[nodiscard]] float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }
    [[nodiscard]] float bounceIntensity() const { return bounceIntensity_; }
    void SetBounceIntensity(float intensity) { bounceIntensity_ = intensity; }
    [[nodiscard]] LightRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(LightRenderMode mode) { renderMode_ = mode; }
    [[nodiscard]] int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

private:
    LightType type_ = LightType::Point;
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    Color color_ = Color::white;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    float bounceIntensity_ = 1.0f;
    LightRenderMode renderMode_ = LightRenderMode::Auto;
    // -1 has all bits set, so the default mask selects every layer.
    int cullingMask_ = -1;
};

} // namespace engine
