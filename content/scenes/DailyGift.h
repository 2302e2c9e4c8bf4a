#pragma once

namespace engine {
class GameObject;
class Scene;
class World;
} // namespace engine

// The daily gift of the game screen: the manager on "Managers" with its seven-day cycle and the
// panel on the game canvas that offers it.
namespace content::scenes {

inline constexpr const char* DailyGiftPanel = "UI/Canvas/Game/DailyGift";
inline constexpr const char* DailyGiftListContent = "UI/Canvas/Game/DailyGift/List/Content";
inline constexpr const char* DailyGiftLines = "UI/Canvas/Game/DailyGift/Lines";
inline constexpr const char* DailyGiftTakeButton = "UI/Canvas/Game/DailyGift/Take";
inline constexpr const char* DailyGiftEntryTemplate = "DailyGift/Entry";
inline constexpr const char* DailyGiftLineTemplate = "DailyGift/Line";
inline constexpr int DailyGiftDays = 7;

// The list's entry and the content line.
void RegisterDailyGift(engine::World& world);
// After the shop (the seventh day gives one of its items) and the game canvas.
void BuildDailyGift(engine::Scene& scene, engine::GameObject& managers);

} // namespace content::scenes
