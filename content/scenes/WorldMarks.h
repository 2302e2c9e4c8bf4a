#pragma once

namespace engine {
class Scene;
class World;
} // namespace engine

// The on-screen world marks of the game screen: UIMarkManager on "UI" with the pulsing quest
// mark and its metres, the dynamic marks' parent and view template, and the mark styles.
namespace content::scenes {

inline constexpr const char* QuestMark = "UI/Canvas/Game/Main/QuestMark";
inline constexpr const char* MarksNode = "UI/Canvas/Game/Main/Marks";
inline constexpr const char* MarkSimpleTemplate = "UI/MarkSimple";
inline constexpr const char* MarkListAsset = "Data/MarkList";

// The dynamic marks' view template and the style asset.
void RegisterWorldMarkTemplates(engine::World& world);
// After the camera rig and the HUD root.
void BuildWorldMarks(engine::Scene& scene);

} // namespace content::scenes
