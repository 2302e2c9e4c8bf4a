#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

#include <memory>

namespace engine {

class Light;
class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

// Scene-wide look: fog, ambient light, skybox. Lives with the current world.
class RenderSettings {
public:
    [[nodiscard]] static bool fog();
    static void SetFog(bool on);
    [[nodiscard]] static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    [[nodiscard]] static Color fogColor();
    static void SetFogColor(const Color& color);
    [[nodiscard]] static float fogDensity();
    static void SetFogDensity(float density);
    [[nodiscard]] static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    [[nodiscard]] static float fogEndDistance();
    static void SetFogEndDistance(float distance);

    [[nodiscard]] static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode mode);
    // The flat ambient colour (also the sky colour of the trilight mode).
    [[nodiscard]] static Color ambientLight();
    static void SetAmbientLight(const Color& color);
    [[nodiscard]] static Color ambientEquatorColor();
    static void SetAmbientEquatorColor(const Color& color);
    [[nodiscard]] static Color ambientGroundColor();
    static void SetAmbientGroundColor(const Color& color);
    [[nodiscard]] static float ambientIntensity();
    static void SetAmbientIntensity(float intensity);
    [[nodiscard]] static float reflectionIntensity();
    static void SetReflectionIntensity(float intensity);

    [[nodiscard]] static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    [[nodiscard]] static Light* sun();
    static void SetSun(Light* light);

    // Fog factor (1 clear .. 0 fully fogged) at a distance from the camera under the current
    // settings; 1 while fog is off.
    [[nodiscard]] static float FogFactor(float distance);
};

} // namespace engine
