#pragma once

#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };

// One row of the quality table.
struct QualityLevel {
    std::string name;
    int pixelLightCount = 4;
    ShadowQuality shadows = ShadowQuality::All;
    ShadowResolution shadowResolution = ShadowResolution::High;
    float shadowDistance = 150.0f;
    int shadowCascades = 4;
    float lodBias = 2.0f;
    int maximumLODLevel = 0;
    int antiAliasing = 0;
    int vSyncCount = 1;
    int masterTextureLimit = 0;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    bool softParticles = true;
    bool realtimeReflectionProbes = true;
    bool billboardsFaceCameraPosition = true;
    int particleRaycastBudget = 4096;
};

// The named quality levels and the settings in force. Switching level copies that level's
// row into the settings; setting a value changes the settings in force until the next switch.
// Lives with the current world; the project's table is set at start-up.
class QualitySettings {
public:
    [[nodiscard]] static std::vector<std::string> names();
    [[nodiscard]] static const std::vector<QualityLevel>& levels();
    // Replaces the table (an empty table is ignored) and switches to defaultLevel.
    static void SetLevels(std::vector<QualityLevel> levels, int defaultLevel);

    [[nodiscard]] static int GetQualityLevel();
    // An index outside the table is logged and ignored.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);

    // The settings in force.
    [[nodiscard]] static const QualityLevel& current();
    [[nodiscard]] static int pixelLightCount() { return current().pixelLightCount; }
    static void SetPixelLightCount(int count);
    [[nodiscard]] static ShadowQuality shadows() { return current().shadows; }
    static void SetShadows(ShadowQuality quality);
    [[nodiscard]] static ShadowResolution shadowResolution() { return current().shadowResolution; }
    static void SetShadowResolution(ShadowResolution resolution);
    [[nodiscard]] static float shadowDistance() { return current().shadowDistance; }
    static void SetShadowDistance(float distance);
    [[nodiscard]] static int shadowCascades() { return current().shadowCascades; }
    static void SetShadowCascades(int cascades);
    [[nodiscard]] static float lodBias() { return current().lodBias; }
    static void SetLodBias(float bias);
    [[nodiscard]] static int maximumLODLevel() { return current().maximumLODLevel; }
    static void SetMaximumLODLevel(int level);
    [[nodiscard]] static int antiAliasing() { return current().antiAliasing; }
    static void SetAntiAliasing(int samples);
    [[nodiscard]] static int vSyncCount() { return current().vSyncCount; }
    static void SetVSyncCount(int count);
    [[nodiscard]] static int masterTextureLimit() { return current().masterTextureLimit; }
    static void SetMasterTextureLimit(int limit);
    [[nodiscard]] static AnisotropicFiltering anisotropicFiltering() {
        return current().anisotropicFiltering;
    }
    static void SetAnisotropicFiltering(AnisotropicFiltering filtering);
    [[nodiscard]] static bool softParticles() { return current().softParticles; }
    static void SetSoftParticles(bool soft);
    [[nodiscard]] static bool realtimeReflectionProbes() {
        return current().realtimeReflectionProbes;
    }
    static void SetRealtimeReflectionProbes(bool on);
};

} // namespace engine
