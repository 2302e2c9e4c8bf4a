#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

// The statistics content: the pie colours of the transformer kinds, the row and slice
// templates and the statistics tab of the pause panel.
namespace content::scenes {

inline constexpr const char* TransformerStatColorAsset = "Data/TransformerStatColor";
inline constexpr const char* StatisticsRowTemplate = "UI/StatisticsRow";
inline constexpr const char* PieSliceTemplate = "UI/PieSlice";

// The colour asset; loading it stores the "<kind>r", "<kind>g" and "<kind>b" floats.
void RegisterStatisticsAssets();
void RegisterStatisticsTemplates(engine::World& world);
// "UI/Canvas/Game/PausePanel/Statistics": three lists and the pie, drawn while the pause
// panel is open. The pause panel is the HUD's; a hidden one is made when it is not there.
void BuildStatisticsTab(engine::Scene& scene);

} // namespace content::scenes
