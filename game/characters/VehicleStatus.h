#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/characters/HitEntity.h"

#include <array>
#include <utility>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
} // namespace engine

namespace Game::Character::Collision {
class IgnoreCollision;
}

class DrivableVehicle;

// The health of a vehicle, on its body, that every weapon, explosion and collision hits.
// While the player drives the vehicle the hits go to the player; otherwise they lower this
// health. It smokes by the health left, burns at critical health, and at zero kills the
// driver, leaves a pooled wreck and explosion in the vehicle's place and pools the vehicle.
// While driven, the vehicle's colliders are marked for the camera to see through.
class VehicleStatus : public Game::Character::CharacterController::HitEntity {
public:
    using DamageType = Game::Character::CharacterController::DamageType;

    enum class SmokeState { None = 0, Low = 1, Medium = 2, Critical = 3 };

    struct Smoke {
        VehicleStatus::SmokeState SmokeState = VehicleStatus::SmokeState::None;
        engine::Ptr<engine::GameObject> SmokeParticle;
    };

    // Health fraction above which each state holds, tried in this order.
    static constexpr std::array<std::pair<float, SmokeState>, 4> SmokeRates{{
        {0.7f, SmokeState::None},
        {0.5f, SmokeState::Low},
        {0.2f, SmokeState::Medium},
        {0.0f, SmokeState::Critical},
    }};
    static constexpr float DeadVelocity = 250000.0f;
    static constexpr float CorpseVelocityPower = 10.0f;
    static constexpr float BurnDamage = 10.0f;

    void OnEnable() override;
    void Start() override;

    void Initialization(bool setUpHealth, bool registerIManager) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void SpecifficEffect(const engine::Vector3& hitPos) override;
    void OnDie() override;

    // Health over maximum, rounded to one decimal, half to even.
    [[nodiscard]] float HealthProcent() const;
    void UpdateSmokeState();
    // The state of the first rate below currentHpProcent; the current one when none is.
    [[nodiscard]] SmokeState CalculateSmokeState(float currentHpProcent) const;
    [[nodiscard]] engine::GameObject* GetCurrentSmoke(SmokeState state) const;
    // The current driver of the vehicle above; none when nobody drives.
    [[nodiscard]] HitEntity* GetVehicleDriver() const;
    // Once, while active: the engine off and 10 damage at once and every second.
    void IgniteCar();
    // Health back by amount; a fire goes out and the engine starts again.
    void Repair(float amount);
    void WorsenRelations();
    void SetCameraIgnoreCollision();
    void RemoveCameraIgnoreCollision();
    void OnDieAction(bool notDie);
    void DeInitOnExplosion();
    [[nodiscard]] bool Burned() const { return burned; }
    [[nodiscard]] SmokeState CurrentSmokeState() const { return currentSmokeState; }
    [[nodiscard]] DrivableVehicle* RootVehicle() const;

    bool IsArmored = false;
    std::vector<engine::Ptr<engine::Collider>> AdditionalColliders;
    engine::Ptr<engine::GameObject> DestroyReplace;
    engine::Vector3 DestroyOffset;
    engine::Ptr<engine::GameObject> SmokePoint;
    std::vector<Smoke> CarSmokes;
    engine::Ptr<engine::GameObject> Explosion;
    float ReplacementDestroyTime = 5.0f;

protected:
    void FindRoot();
    void OnRootReturned();
    engine::Routine Burning();
    // The controller under the root, if any.
    void SwitchEngine(bool on);

    engine::Ptr<DrivableVehicle> rootDrivableVehicle;
    SmokeState currentSmokeState = SmokeState::None;
    engine::Ptr<engine::GameObject> rootObject;
    engine::Ptr<engine::GameObject> destroyedObject;
    engine::Ptr<engine::GameObject> currentSmoke;
    std::vector<engine::Ptr<engine::ParticleSystem>> currentSmokeParticleSystems;
    bool burned = false;
    std::vector<engine::Ptr<Game::Character::Collision::IgnoreCollision>> ignoreCollisionsInstance;
    bool isTransformerCar = false;
};
