#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/weapons/WeaponController.h"

#include <memory>

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Button;
class Image;
} // namespace ui
} // namespace engine

// One slot button of the weapon-choice panel: the icon of the player's weapon in that slot,
// the empty or locked look, and the choice of the slot (or the slot's purchase when locked).
class UIWeaponHelper : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    void OnEnable() override;

    // The button's action: takes the slot's weapon and closes the panel, or offers to buy a
    // locked slot.
    void OnClick();
    void UpdateImage();

    // The player holder's slot of RelatedSlotIndex; none outside its set.
    [[nodiscard]] const WeaponController::WeaponSlot* RelatedSlot() const;
    // The slot has an unlock item that is not bought.
    [[nodiscard]] bool SlotIsLocked() const;

    int RelatedSlotIndex = 0;
    engine::Ptr<engine::ui::Button> Button;
    engine::Ptr<engine::ui::Image> ButtonIcon;
    engine::Ptr<engine::ui::Image> WeaponIcon;
    std::shared_ptr<engine::Sprite> EmptySlotIcon;
    // Shown over an empty or locked slot.
    engine::Ptr<engine::GameObject> WaterMark;
};
