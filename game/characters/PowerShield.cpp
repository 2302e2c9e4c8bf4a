/*
 * Keeps a shield's health, visibility and size in step. Hits lower the health, the remaining share
 * is stored for all shields, and SetUp turns that share back into health on enabling or switches
 * an emptied shield off. Separately, Transformation starts a resize that Update carries out frame
 * by frame between two stored poses. Health must be present before these methods run.
 */
#include "game/characters/PowerShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "game/characters/Player.h"
#include "game/shop/ShopManager.h"

#include <algorithm>

void PowerShield::Start() {
    MainCollider = GetComponent<engine::Collider>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
    if (const int layer = engine::LayerMask::NameToLayer("Character"); layer >= 0) {
        gameObject()->SetLayer(layer);
    }
    SetActivePowerShield(powerShieldIsActive);
    isPlayer = GetComponentInParent<Game::Character::CharacterController::Player>() != nullptr;
    HitEffect = Game::Character::CharacterController::HitEffectType::Sparks;
}

void PowerShield::OnEnable() {
    SetUp();
}

void PowerShield::SetActivePowerShield(bool f) {
    // OnEnable can lead here before Start has filled the cached handles, so the components are
    // looked up directly in that case.
    if (engine::Collider* collider =
            MainCollider ? MainCollider.get() : GetComponent<engine::Collider>()) {
        collider->SetEnabled(f);
    }
    if (engine::MeshRenderer* renderer =
            meshRenderer ? meshRenderer.get() : GetComponent<engine::MeshRenderer>()) {
        renderer->SetEnabled(f);
    }
    powerShieldIsActive = f;
    if (Game::Character::Stats::CharacterStatDisplay* display = Health->StatDisplay.get()) {
        display->gameObject()->SetActive(f);
    }
}

void PowerShield::SetUpValueDisplay(float max, float current) {
    if (Game::Character::Stats::CharacterStatDisplay* display = Health->StatDisplay.get()) {
        display->Setup(max, current);
    }
}

void PowerShield::SetUp() {
    // The share carries over between shields of different strength: 0.25 of a maximum of 200 gives
    // 50.
    Health->Current = Health->Max * currentProportionOfHealth;
    SetUpValueDisplay(Health->Max, Health->Current);
    if (!powerShieldIsActive || Health->Current > 0.0f) {
        return;
    }
    SetActivePowerShield(false);
    // Only the player's shield is tied to a shop item; one on another character just switches off.
    if (!isPlayer) {
        return;
    }
    if (ShopManager* shop = ShopManager::Instance()) {
        shop->Equip(shop->GetItem(ID), false);
        shop->DeleteFromBI(ID, false);
    }
}

void PowerShield::OnHit(Game::Character::CharacterController::DamageType damageType,
                        Game::Character::CharacterController::HitEntity* owner, float damage,
                        const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                        float defenceReduction) {
    // The base call comes first because it changes the health the share is computed from: 50 left
    // of 200 stores 0.25.
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    // A shield without health has no share to keep: 0, never NaN.
    currentProportionOfHealth = Health->Max > 0.0f ? Health->Current / Health->Max : 0.0f;
}

// The base version is not called. A zero share makes SetUp compute zero health, which switches an
// active shield off.
void PowerShield::OnDie() {
    currentProportionOfHealth = 0.0f;
    SetUp();
}

void PowerShield::OnOwnerDie() {
    if (!powerShieldIsActive) {
        return;
    }
    OnDie();
    SetShieldCondition(0.0f);
}

// Starts from the current shieldCondition, so a reversal midway does not jump: from 0.3, going
// back takes 0.3 of the given time.
void PowerShield::Transformation(bool toVehicle, float time) {
    timeToTransformation = time;
    lerpInProgress = true;
    toVehicleForm = toVehicle;
}

void PowerShield::SetShieldCondition(float c) {
    c = std::clamp(c, 0.0f, 1.0f);
    engine::Transform* t = transform();
    // At 0.5, robot and vehicle scales of 1 and 3 give 2.
    t->SetLocalPosition(engine::Vector3::Lerp(posForRobotForm, posForVehicleForm, c));
    t->SetLocalScale(engine::Vector3::Lerp(scaleForRobotForm, scaleForVehicleForm, c));
}

void PowerShield::RestToRobotForm() {
    shieldCondition = 0.0f;
    SetShieldCondition(0.0f);
}

// Sets only the number; the transform follows when SetShieldCondition is called.
void PowerShield::EndLerp() {
    lerpInProgress = false;
    shieldCondition = toVehicleForm ? 1.0f : 0.0f;
}

void PowerShield::SetPosAndSCaleForRobot() {
    SetPosAndSCaleForRobot(transform()->localPosition(), transform()->localScale());
}

void PowerShield::SetPosAndSCaleForRobot(const engine::Vector3& position,
                                         const engine::Vector3& scale) {
    posForRobotForm = position;
    scaleForRobotForm = scale;
}

void PowerShield::SetPosAndSCaleForVehicle() {
    SetPosAndSCaleForVehicle(transform()->localPosition(), transform()->localScale());
}

void PowerShield::SetPosAndSCaleForVehicle(const engine::Vector3& position,
                                           const engine::Vector3& scale) {
    posForVehicleForm = position;
    scaleForVehicleForm = scale;
}

void PowerShield::Update() {
    if (!lerpInProgress) {
        return;
    }
    // A resize of no length lands at once.
    const float step =
        timeToTransformation > 0.0f ? engine::Time::deltaTime() / timeToTransformation : 2.0f;
    shieldCondition += toVehicleForm ? step : -step;
    // The overshoot is replaced by the exact end value before it is applied, so the final size is
    // precise.
    if (shieldCondition < 0.0f || shieldCondition > 1.0f) {
        lerpInProgress = false;
        shieldCondition = toVehicleForm ? 1.0f : 0.0f;
    }
    SetShieldCondition(shieldCondition);
}

void PowerShieldSensor::OnTriggerEnter(engine::Collider* /*other*/) {
    engine::Log::Debug("PowerShieldSensor: trigger entered");
}
