#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace Game::Character::CharacterController {
class HitEntity;
}

// Editor test component: hurts an entity, turns a body into its ragdoll, and clears the
// help-offer timer, from inspector buttons.
class TestsHelper : public engine::Component {
public:
    // Each throws with its message when there is nothing to act on.
    void SetDamage();
    void ChangeOnRagdoll();
    void HelpfulAds();

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;

    engine::Ptr<Game::Character::CharacterController::HitEntity> CurrentHitEntity;
    float dmg = 100.0f;
    bool damage = false;
    bool CanWakeUp = true;
    bool ragdoll = false;
    bool adsReset = false;
};
