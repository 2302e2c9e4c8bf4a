#pragma once

namespace engine {
class GameObject;
class World;
} // namespace engine

// The shop's preview room "ShopRoom", loaded beside "Game" by the shop at its start-up: far
// below the city, a counter, a wardrobe, a weapon rack and a garage stand, the room's camera
// and its eight framings, the dummies' and items' spots, and one dummy per robot model.
namespace content::scenes {

inline constexpr const char* ShopRoomScene = "ShopRoom";
inline constexpr const char* ShopObjectName = "ShopObject";
inline constexpr const char* PreviewManagerObject = "PreviewManager";
inline constexpr const char* PreviewDummyAnimator = "Animators/PreviewDummy";
// The room's dummies, matched by name with each model's shop dummy.
inline constexpr const char* RobotDummyName = "DummyRobot";
inline constexpr const char* AlternativeDummyName = "DummyAlternative";

// The room's scene and the preview models of the items.
void RegisterShopRoom(engine::World& world);
// A player model's shop dummy: an inactive child named like the room's dummy of that model.
engine::GameObject* AddShopDummy(engine::GameObject& model, const char* dummyName);
// Every registered item's spot, framing, pose and model in the room; after the registry's
// items are built.
void ApplyPreviewVariables();

} // namespace content::scenes
