#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The maps and the metro of "Game": the map object "MiniMap" (its orthographic camera over the
// painted city picture on the "MiniMap" layer, the world rectangle, the user and player
// marks), the HUD's small map with its full-map button, the full map's touch and pinch areas,
// the mark styles, three metro stations with their cutscene players and marks, the metro
// manager and the metro panel.
namespace content::scenes {

inline constexpr const char* MapObject = "MiniMap";
inline constexpr const char* MetroStationWest = "Metro/West";
inline constexpr const char* MetroStationNorthEast = "Metro/NorthEast";
inline constexpr const char* MetroStationSouth = "Metro/South";
inline constexpr const char* MetroMarkStyle = "Data/MapMarks/Metro";
inline constexpr const char* QuestMarkStyle = "Data/MapMarks/Quest";
inline constexpr const char* QuestStartMarkStyle = "Data/MapMarks/QuestStart";
inline constexpr const char* PoliceCarMarkStyle = "Data/MapMarks/PoliceCar";
inline constexpr const char* PlayerMarkStyle = "Data/MapMarks/Player";
// The pulsing ring under a highlighted mark's icon.
inline constexpr const char* MapHighlightTemplate = "MiniMap/HighLight";
// Where the map plane lies, under the city, so rays from the streets reach it.
inline constexpr float MapPlaneHeight = -100.0f;

void RegisterMapMarks();
void RegisterCityMapTemplates(engine::World& world);
// Before the player's managers (the map is found by the player's set-up); the HUD parts after.
void BuildCityMap(engine::Scene& scene);
void BuildMapHudAndMetro(engine::Scene& scene, engine::GameObject& player);

} // namespace content::scenes
