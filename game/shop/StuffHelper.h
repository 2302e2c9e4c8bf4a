#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItemSkin.h"
#include "game/shop/SlotRenderer.h"

#include <memory>
#include <string>
#include <vector>

class GameItemClothes;

namespace engine {
class GameObject;
class Material;
class Transform;
} // namespace engine

namespace Game::Character::CharacterController {
class Player;
}

// What a robot body wears things on: the accessory placeholders under its bones, a skinned
// renderer per body slot, the clothes it wears where the loadout leaves a slot empty, and the
// bone links (a motorbike's handlebar also bends both arms, the spine and the chest through
// them).
class StuffHelper : public engine::Component {
public:
    // The placeholder of an accessory slot (Hat … RightToe); none for the body slots.
    [[nodiscard]] engine::Transform* GetPlaceholder(SkinSlot slot) const;

    std::string AutoFindObj;
    // What the paint colours on this body.
    std::shared_ptr<engine::Material> PaintMaterial;
    engine::Ptr<engine::Transform> HatPlaceholder;
    engine::Ptr<engine::Transform> GlassPlaceholder;
    engine::Ptr<engine::Transform> MaskPlaceholder;
    engine::Ptr<engine::Transform> LeftBraceletPlaceholder;
    engine::Ptr<engine::Transform> RightBraceletPlaceholder;
    engine::Ptr<engine::Transform> LeftHucklePlaceholder;
    engine::Ptr<engine::Transform> RightHucklePlaceholder;
    engine::Ptr<engine::Transform> LeftPalmPlaceholder;
    engine::Ptr<engine::Transform> RightPalmPlaceholder;
    engine::Ptr<engine::Transform> LeftToePlaceholder;
    engine::Ptr<engine::Transform> RightToePlaceholder;
    ::SlotRenderer SlotRenderers;
    std::vector<engine::Ptr<GameItemClothes>> DefaultClotheses;
    engine::Ptr<engine::Transform> Chest;
    engine::Ptr<engine::Transform> Spine;
    engine::Ptr<engine::Transform> RightUpperArm;
    engine::Ptr<engine::Transform> RightForeArm;
    engine::Ptr<engine::Transform> LeftUpperArm;
    engine::Ptr<engine::Transform> LeftForeArm;
    engine::Ptr<Game::Character::CharacterController::Player> player;
    engine::Ptr<engine::GameObject> rootModel;
    std::string modPath;
};
