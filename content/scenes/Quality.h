#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

// The quality content: the ten-row quality table, the quality manager with its waiting panel,
// the menu's quality buttons and far clip slider, and the device test's input text.
namespace content::scenes {

inline constexpr const char* CpuTestInputAsset = "Data/CpuTestInput";

// Rows 6 to 9 are "Low", "Mid", "High" and "Ultra"; rows 0 to 5 copy row 6. Default 6.
void RegisterQualityLevels();
// A generated text of ">" header lines and lines of "acgt", about 50 KB.
void RegisterPerformanceAssets();
// The hidden "WaitingPanel" under `canvas`, and a QualityManager on `owner`.
void BuildQualityServices(engine::Scene& scene, engine::GameObject& canvas,
                          engine::GameObject& owner);
// Four level buttons and the far clip slider under `settings`.
void BuildQualitySettings(engine::Scene& scene, engine::GameObject& settings);

} // namespace content::scenes
