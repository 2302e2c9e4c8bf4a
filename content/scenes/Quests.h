#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The side quests of the game screen: the trigger and reward-line templates, the quest text,
// the hub's set-up on "Managers" with its start marks and countdown, and the quest HUD (task
// text, timer, reward panel, dialog panel).
namespace content::scenes {

inline constexpr const char* QuestStartTemplate = "Quest/Start";
inline constexpr const char* QuestPointTemplate = "Quest/Point";
inline constexpr const char* QuestVehiclePointTemplate = "Quest/VehiclePoint";
inline constexpr const char* QuestBossPointTemplate = "Quest/BossPoint";
inline constexpr const char* QuestTextLineTemplate = "QuestUI/TextLine";
inline constexpr const char* QuestImageLineTemplate = "QuestUI/ImageLine";
inline constexpr const char* QuestsAsset = "Quests/Quests";
inline constexpr const char* QuestCompleteAnimator = "Animators/QuestComplete";
inline constexpr const char* QuestStartMarks = "Managers/QuestStartMarks";
inline constexpr const char* QuestTimerText = "UI/Canvas/Game/Main/QuestTimer";
inline constexpr const char* TaskPanelObject = "UI/Canvas/Game/Main/TaskPanel";
// The floating arrow toward the marked quest's target (its model is the child "Model").
inline constexpr const char* QuestArrowObject = "QuestArrow";
// The arena's boss spot; its `BossRespawner` is off until a boss task enables it.
inline constexpr const char* QuestBossRespawnerObject = "QuestBossRespawner";
inline constexpr const char* QuestCompleteObject = "UI/Canvas/Game/QuestComplete";
inline constexpr const char* QuestCompleteClose = "UI/Canvas/Game/QuestComplete/Panel/Close";
inline constexpr const char* DialogPanelObject = "UI/Canvas/Game/DialogPanel";
inline constexpr const char* DialogContinue = "UI/Canvas/Game/DialogPanel/Continue";
// The pause menu's quest list (record 0 is the "no quest" line) and the arrow setting.
inline constexpr const char* QuestListObject = "UI/Canvas/Game/PausePanel/PauseMenu/QuestList";
inline constexpr const char* QuestArrowToggleObject =
    "UI/Canvas/Game/PausePanel/PauseMenu/QuestArrowToggle";
// One line more than quests can be active at once.
inline constexpr int QuestListRecords = 9;
// How many start marks the hub's mark list holds: one per quest with a start mark.
inline constexpr int QuestStartMarkCount = 8;

void RegisterQuestTemplates(engine::World& world);
// After the player's managers: the HUD's panel switcher and the message log exist then.
void BuildQuests(engine::Scene& scene, engine::GameObject& managers, engine::GameObject& player);

} // namespace content::scenes
