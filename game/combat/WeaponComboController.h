#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/combat/ComboManager.h"

#include <vector>

class Weapon;

namespace Game::Character::CharacterController {
class Player;
}

// Starts buffs when a combo reaches its triggers: the combo of LinkedWeapon when
// WeaponDependent (the weapon on its own object by default), else the overall one. A
// finisher ends the other effects and blocks the controller while it runs; afterwards the
// weapon combo starts again. Death and every way into or out of a vehicle stop all effects.
class SpecialWeaponComboController : public engine::Component {
public:
    struct ComboEffectTrigger {
        int ComboTriggerMultiplier = 0;
        std::vector<engine::Ptr<ComboManager::BaseComboEffect>> ComboEffects;
    };

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnCombo(const ComboManager::ComboInfo& info);
    // Blocks combos for cooldown seconds.
    void DisallowCombo(float cooldown);
    // Lets combos in again once the block is over.
    void AutoAllowCombo();
    void StopAllEffects();
    void OnPlayerDie(float deathTime);
    void OnPlayerEnterVehicle(bool isIn);

    // The meter's weapon name for a combo of that weapon.
    [[nodiscard]] std::string CaptionName(const ComboManager::ComboInfo& info) const;

    bool DebugLog = false;
    bool WeaponDependent = true;
    engine::Ptr<Weapon> LinkedWeapon;
    std::vector<ComboEffectTrigger> comboEffectTriggers;
    bool comboAllowed = true;
    // Game time the block ends; 0: no block.
    float stopCDTime = 0.0f;

private:
    engine::Ptr<ComboManager> manager;
    engine::Ptr<Game::Character::CharacterController::Player> player;
};
