#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/HitEntity.h"

#include <array>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine
namespace Game::Character {
class CharacterWaterSensor;
}

class RagdollDamageReciever;
class RagdollWakeUper;

// The health of a ragdoll standing in for a knocked-down body: hits on its bones land here,
// its health goes on to the body when it gets up, and its death is the body's. It checks
// every second whether the bones have come to rest, so that the body may get up.
class RagdollStatus : public Game::Character::CharacterController::HitEntity {
public:
    using DamageType = Game::Character::CharacterController::DamageType;
    using HitEffectType = Game::Character::CharacterController::HitEffectType;

    static constexpr float CanNotWakeUpSpeedPlayer = 0.3f;
    static constexpr float CanNotWakeUpSpeedNpc = 0.1f;
    static constexpr float BeginCheckWakeUpAbilityTime = 1.0f;
    static constexpr float CheckWakeUpAbilityPeriod = 1.0f;
    static constexpr float HeadDamageMultiplier = 5.0f;
    static constexpr float DefaultDamageMultiplier = 1.0f;
    static constexpr std::string_view HeadName = "head";
    static constexpr std::string_view ChestName = "chest";
    static constexpr float ToSpecificBodyForceCounter = 1.5f;
    static constexpr std::array<std::string_view, 7> SourcedBonesNames = {
        "hips", "head", "chest", "upper_arm.L", "upper_arm.R", "shin.L", "shin.R"};

    void Init(float maxHp, float currentHp,
              const Game::Character::CharacterController::Defence& newDefence,
              engine::GameObject* rootObject,
              Game::Character::CharacterController::Faction newFaction, HitEffectType hitEffect);
    // Every bone receiver let go, the cached bodies dropped.
    void DeInit();
    // Waits a first second, then checks every second until the bones rest.
    void StartWakeUpCheck();

    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;
    void Drowning(float waterDepth, float counter) override;
    // Every bone gets a velocity change of force, the hit bone 1.5 times as much.
    void ApplyForce(engine::Rigidbody* part, const engine::Vector3& force);
    // Every bone receiver rests at or below the speed at which the body may get up.
    [[nodiscard]] bool BonesAtRest() const;

    engine::Ptr<RagdollWakeUper> wakeUper;
    engine::Ptr<engine::GameObject> BoneSource;
    engine::Ptr<Game::Character::CharacterWaterSensor> WaterSensor;
    std::vector<engine::Ptr<RagdollDamageReciever>> damageRecievers;
    float canNotWakeUpSpeed = CanNotWakeUpSpeedNpc;
    engine::Ptr<engine::GameObject> mainRootObject;
    std::vector<engine::Ptr<engine::Rigidbody>> rigidbodies;

private:
    engine::RoutineHandle wakeUpCheck;
    bool rigidbodiesCached = false;
};
