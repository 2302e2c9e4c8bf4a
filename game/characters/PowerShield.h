#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/characters/HitEntity.h"

namespace engine {
class MeshRenderer;
}

// The bubble around the player: a health entity of its own, so shots spend it before the body.
// Its share of full health is kept class-wide from shield to shield; used up, it switches off
// and the player's shield item leaves the equipment. During a transformation it resizes
// between the robot's and the vehicle's size.
class PowerShield : public Game::Character::CharacterController::HitEntity {
public:
    // The shop item of the shield, set by the item.
    static inline int ID = 0;
    // The share of full health the shield has left, kept from model to model.
    static inline float currentProportionOfHealth = 1.0f;

    // A bought shield starts full.
    static void OnBuy() { currentProportionOfHealth = 1.0f; }

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void SetActivePowerShield(bool f);
    // Health from the kept share; a used-up active shield switches off.
    void SetUp();
    void SetUpValueDisplay(float max, float current);
    void OnHit(Game::Character::CharacterController::DamageType damageType,
               Game::Character::CharacterController::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    // The shield never becomes dead: it empties instead.
    void OnDie() override;
    // The owner died: an active shield empties and goes back to the robot's size.
    void OnOwnerDie();

    void Transformation(bool toVehicle, float time);
    // 0 is the robot's size, 1 the vehicle's.
    void SetShieldCondition(float c);
    void SetShieldCondition() { SetShieldCondition(shieldCondition); }
    void RestToRobotForm();
    void EndLerp();
    void SetPosAndSCaleForRobot();
    void SetPosAndSCaleForRobot(const engine::Vector3& position, const engine::Vector3& scale);
    void SetPosAndSCaleForVehicle();
    void SetPosAndSCaleForVehicle(const engine::Vector3& position, const engine::Vector3& scale);

    bool powerShieldIsActive = false;
    bool isPlayer = false;
    engine::Ptr<engine::MeshRenderer> meshRenderer;
    int lastHit = 0;
    float shieldCondition = 0.0f;
    float timeToTransformation = 0.0f;
    float lerpTimer = 0.0f;
    engine::Vector3 posForRobotForm;
    engine::Vector3 scaleForRobotForm = engine::Vector3::one;
    engine::Vector3 posForVehicleForm;
    engine::Vector3 scaleForVehicleForm = engine::Vector3::one;
    bool lerpInProgress = false;
    bool toVehicleForm = false;
};

// A marker on the shield's trigger: its entry only writes a debug line.
class PowerShieldSensor : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
