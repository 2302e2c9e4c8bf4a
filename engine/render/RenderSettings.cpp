/*
 * Holds fog, ambient, reflection, skybox and sun settings and computes how much fog covers a point
 * at a given distance. The accessors pass straight through to one state object, taken from the
 * current world or from a static fallback when there is none. Setters store values unchecked, so
 * FogFactor copes with odd ranges itself.
 */
#include "engine/render/RenderSettings.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

namespace {

// These are the values a world starts with. Fog is off, but its mode, colour and distances are
// already filled in, so switching it on alone gives a visible result.
struct RenderSettingsState {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f;
    // Shared ownership: the settings keep the skybox material alive until it is replaced or the
    // state goes away.
    std::shared_ptr<Material> skybox;
    // A handle rather than an owner, so it does not keep the light alive.
    Ptr<Light> sun;
};

// Looked up on each call instead of cached, so a change of world takes effect at once. The
// fallback is a separate object whose values are not carried into a world.
RenderSettingsState& State() {
    if (World* world = World::TryCurrent()) {
        return world->Service<RenderSettingsState>();
    }
    static RenderSettingsState fallback;
    return fallback;
}

} // namespace

bool RenderSettings::fog() {
    return State().fog;
}
void RenderSettings::SetFog(bool on) {
    State().fog = on;
}
FogMode RenderSettings::fogMode() {
    return State().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    State().fogMode = mode;
}
Color RenderSettings::fogColor() {
    return State().fogColor;
}
void RenderSettings::SetFogColor(const Color& color) {
    State().fogColor = color;
}
float RenderSettings::fogDensity() {
    return State().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    State().fogDensity = density;
}
float RenderSettings::fogStartDistance() {
    return State().fogStartDistance;
}
void RenderSettings::SetFogStartDistance(float distance) {
    State().fogStartDistance = distance;
}
float RenderSettings::fogEndDistance() {
    return State().fogEndDistance;
}
void RenderSettings::SetFogEndDistance(float distance) {
    State().fogEndDistance = distance;
}
AmbientMode RenderSettings::ambientMode() {
    return State().ambientMode;
}
void RenderSettings::SetAmbientMode(AmbientMode mode) {
    State().ambientMode = mode;
}
Color RenderSettings::ambientLight() {
    return State().ambientLight;
}
void RenderSettings::SetAmbientLight(const Color& color) {
    State().ambientLight = color;
}
Color RenderSettings::ambientEquatorColor() {
    return State().ambientEquator;
}
void RenderSettings::SetAmbientEquatorColor(const Color& color) {
    State().ambientEquator = color;
}
Color RenderSettings::ambientGroundColor() {
    return State().ambientGround;
}
void RenderSettings::SetAmbientGroundColor(const Color& color) {
    State().ambientGround = color;
}
float RenderSettings::ambientIntensity() {
    return State().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
    State().ambientIntensity = intensity;
}
float RenderSettings::reflectionIntensity() {
    return State().reflectionIntensity;
}
void RenderSettings::SetReflectionIntensity(float intensity) {
    State().reflectionIntensity = intensity;
}
// Returns a shared pointer by value, so the caller's material stays valid even if the skybox is
// replaced meanwhile.
std::shared_ptr<Material> RenderSettings::skybox() {
    return State().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    State().skybox = std::move(material);
}
// May be null, either because no sun was set or because the light is gone; check it before use.
Light* RenderSettings::sun() {
    return State().sun.get();
}
void RenderSettings::SetSun(Light* light) {
    State().sun = light;
}

// Reads the state once, so one lookup serves the whole calculation. Each mode clamps to 0..1,
// which also covers distances before the linear start and negative densities.
float RenderSettings::FogFactor(float distance) {
    const RenderSettingsState& s = State();
    if (!s.fog) {
        return 1.0f;
    }
    switch (s.fogMode) {
    case FogMode::Linear: {
        const float span = s.fogEndDistance - s.fogStartDistance;
        // Start and end coincide or are swapped, so dividing would fail or reverse the ramp. Fog
        // becomes a hard step at the end distance instead.
        if (span <= 0.0f) {
            return distance < s.fogEndDistance ? 1.0f : 0.0f;
        }
        // With start 0 and end 300, distance 75 gives (300 - 75) / 300 = 0.75; from 300 on the
        // result is 0.
        return Mathf::Clamp01((s.fogEndDistance - distance) / span);
    }
    case FogMode::Exponential:
        // Density 0.01 at distance 100 gives exp(-1), about 0.37, and at 200 exp(-2), about 0.14.
        return Mathf::Clamp01(std::exp(-s.fogDensity * distance));
    case FogMode::ExponentialSquared: {
        const float d = s.fogDensity * distance;
        // Squaring keeps near objects clearer and fogs far ones faster: with density 0.01,
        // distance 50 gives about 0.78 and 200 gives exp(-4), about 0.02.
        return Mathf::Clamp01(std::exp(-d * d));
    }
    }
    // Reached when fogMode holds a value outside the enum, for instance one cast from an integer;
    // it counts as no fog.
    return 1.0f;
}

} // namespace engine
