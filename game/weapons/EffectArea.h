#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ptr.h"
#include "game/weapons/Weapon.h"

#include <vector>

namespace engine {
class Collider;
}

class BaseFX;

// A trigger volume that, once activated, keeps the colliders inside it listed for
// EffectDuration seconds (below 0.001: for as long as it is enabled).
class EffectArea : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    static constexpr float PermanentBelow = 0.001f;

    void Awake() override;
    void FixedUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Nothing when already active: the timer keeps running from the first activation.
    virtual void Activate();
    virtual void Activate(HitEntity* initiator);
    virtual void Deactivate();
    virtual void StartEffect();
    virtual void StopEffect() {}
    // The colliders on AffectedLayers inside the sensor's own shape.
    [[nodiscard]] virtual std::vector<engine::Collider*>
    CheckTrigger(engine::Collider* sensorCollider) const;

    void SetIgnorable(const std::vector<engine::Collider*>& colliders);
    void UpdateAffectedColliders(engine::Collider* collider, bool remove);
    void UpdateAffectedColliders(const std::vector<engine::Collider*>& colliders, bool remove);
    [[nodiscard]] bool IsActive() const { return effectIsActive; }
    [[nodiscard]] bool IsPermanent() const { return EffectDuration < PermanentBelow; }
    [[nodiscard]] bool IsListed(const engine::Collider* collider) const;

    bool DebugLog = false;
    engine::Ptr<engine::Collider> TriggerCollider;
    float EffectDuration = 0.0f;
    engine::LayerMask AffectedLayers;
    // Started with the area's duration as the area is created, then with each activation;
    // stopped with each deactivation.
    engine::Ptr<BaseFX> VisualEffects;
    std::vector<engine::Ptr<engine::Collider>> affectedColliders;
    bool effectIsActive = false;
    std::vector<engine::Ptr<engine::Collider>> ignoreColliders;
    float activationTime = 0.0f;
    EntityHandle areaInitiator;
};
