#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class Collider;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

class MeleeWeapon;

// The trigger collider of a blade or a fist. While its window is open each entity it touches
// is hit once, through the weapon's InflictDamageEvent; the owner and its friends never.
class MeleeDamageTrigger : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    void Init(MeleeWeapon* weapon);
    // Opens (clearing the victims of the last window) or closes the window.
    void SetAttackStatus(bool on);
    void OnTriggerEnter(engine::Collider* other) override;

    bool DebugLog = false;
    engine::Ptr<engine::Collider> DamageTrigger;
    // A copy of the weapon's damage; the hit itself carries the weapon's.
    float Damage = 0.0f;
    HitEntity* owner = nullptr;
    engine::Ptr<MeleeWeapon> parentWeapon;
    // The victims of the current window, by identity only.
    std::vector<const HitEntity*> hitedObjectsList;
};
