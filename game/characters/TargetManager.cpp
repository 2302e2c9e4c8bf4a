/*
 * Turns the crosshair into targets and shots. A slow repeating search picks the auto-aim target
 * under the crosshair's home, and the per-frame update eases the image towards that target and
 * colours it. A shot first casts from the camera to learn what the crosshair covers, then casts
 * again from the weapon to learn what is really struck. The shooting methods all end in
 * CastWithRay, which sorts the hit by owner, life and faction and also keeps the result in
 * castResult.
 */
#include "game/characters/TargetManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/camera/CameraManager.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/BaseProfile.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

namespace {

using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Relations;

// Searches up the hierarchy, so a collider on a child part resolves to the entity above it. Null
// means no collider or no entity.
HitEntity* EntityOf(const engine::Collider* collider) {
    return collider != nullptr ? collider->GetComponentInParent<HitEntity>() : nullptr;
}

} // namespace

void TargetManager::RegisterMethods(engine::MethodTable& table) {
    // The repeating call in Start finds SlowUpdate by this text, so the two strings must stay
    // equal.
    table.Add("SlowUpdate", &TargetManager::SlowUpdate);
    table.Add("ChangeAutoAim", &TargetManager::ChangeAutoAim);
}

void TargetManager::Awake() {
    instance = this;
    AutoAimSource::Awake();
    chatacterLayerNumber = engine::LayerMask::NameToLayer("Character");
}

void TargetManager::OnDestroy() {
    // Only the registered manager clears the pointer; destroying an older one leaves its successor
    // in place.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void TargetManager::Start() {
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        player = interactions->Player();
    }
    castResult = CastResult();
    if (!Camera) {
        if (const auto* cameras = Game::Character::CameraManager::Instance()) {
            Camera = cameras->VelixCamera;
        }
    }
    if (!CrosshairImage) {
        engine::Log::Warning("Crosshair Image is not set!");
    }
    // Without an image or a home position there is nothing to aim with. Leaving here also skips
    // LoadAutoAim, which could switch auto-aim back on, and the search is never scheduled.
    if (!CrosshairImage || !CrosshairStart) {
        UseAutoAim = false;
        return;
    }
    crosshairImagePosition = CrosshairStartPosition();
    InvokeRepeating("SlowUpdate", 0.0f, aimingUpdateRate);
    LoadAutoAim();
}

engine::Vector3 TargetManager::CrosshairStartPosition() const {
    const engine::Transform* start = CrosshairStart.get();
    return start != nullptr ? start->position() : engine::Vector3::zero;
}

engine::Vector3 TargetManager::CurrCrosshairPosition() const {
    const engine::ui::Image* image = CrosshairImage.get();
    return image != nullptr ? image->transform()->position() : CrosshairStartPosition();
}

float TargetManager::FarClip() const {
    const engine::Camera* camera = Camera.get();
    return camera != nullptr ? camera->farClipPlane() : 1000.0f;
}

engine::Vector3 TargetManager::TargetLocalOffset() const {
    const engine::Transform* target = AutoAimTarget.get();
    if (target == nullptr) {
        return engine::Vector3::zero;
    }
    // Builds a world-space offset from the target's axes, so the aim point turns with the target.
    // An offset of (0, 1.5, 0) on a target lying on its side points sideways, not up.
    return target->right() * autoAimOffset.x + target->up() * autoAimOffset.y +
           target->forward() * autoAimOffset.z;
}

engine::Ray TargetManager::GetCameraScreenPointToRay() const {
    const engine::Camera* camera = Camera.get();
    if (camera == nullptr) {
        return engine::Ray(engine::Vector3::zero, engine::Vector3::forward);
    }
    // Uses the crosshair's home rather than its current place, so a crosshair already drawn to a
    // target does not steer the next search.
    return camera->ScreenPointToRay(CrosshairStartPosition());
}

void TargetManager::SlowUpdate() {
    // Cleared before any test, so each early return below leaves no target and a lost one lasts at
    // most until the next search.
    AutoAimTarget = nullptr;
    if (!enabled() || !Camera) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(GetCameraScreenPointToRay(), hit, MaxDistanceForAim,
                                  AimingLayerMask)) {
        return;
    }
    HitEntity* entity = EntityOf(hit.collider);
    if (entity != nullptr && !entity->Dead) {
        AutoAimTarget = entity->transform();
        autoAimOffset = entity->NpcShootVectorOffset;
        return;
    }
    if (hit.collider != nullptr && hit.collider->GetComponent<VehicleStatus>() != nullptr) {
        AutoAimTarget = hit.collider->transform();
    }
}

void TargetManager::Update() {
    // Moves a fraction of the remaining gap each frame: at speed 1 and a 0.02 s frame, a 100 pixel
    // gap shrinks by 2 pixels. UpdateCrosshair runs afterwards, so a new goal takes effect on the
    // next frame.
    ropeAimPosition = engine::Vector3::Lerp(ropeAimPosition, crosshairImagePosition,
                                            autoAimPositioningSpeed * engine::Time::deltaTime());
    engine::ui::Image* image = CrosshairImage.get();
    if (UseAutoAim && image != nullptr) {
        image->transform()->SetPosition(ropeAimPosition);
    }
    UpdateCrosshair();
}

void TargetManager::UpdateCrosshair() {
    engine::ui::Image* image = CrosshairImage.get();
    if (image == nullptr) {
        return;
    }
    // A hidden crosshair keeps its last goal position and colour, because nothing below runs until
    // it is shown again.
    if (HideCrosshair) {
        if (image->enabled()) {
            image->SetEnabled(false);
        }
        return;
    }
    if (!image->enabled()) {
        image->SetEnabled(true);
    }
    const engine::Transform* target = AutoAimTarget.get();
    if (target != nullptr) {
        const engine::Camera* camera = Camera.get();
        crosshairImagePosition =
            MoveCrosshair && camera != nullptr
                ? camera->WorldToScreenPoint(target->position() + TargetLocalOffset())
                : CrosshairStartPosition();
        image->SetColor(ColorCrosshair && UseAutoAim ? engine::Color::red : CrosshairColor);
    } else {
        crosshairImagePosition = CrosshairStartPosition();
        image->SetColor(CrosshairColor);
    }
}

// Finds the point under the crosshair, aims from the weapon at it, adds scatter and casts. The
// camera and the muzzle stand in different places, so one ray cannot serve both. The camera ray
// gives only a direction; range and blocking are decided by the second cast.
CastResult TargetManager::ShootFromCamera(HitEntity* owner, const engine::Vector3& scatterVector,
                                          engine::Vector3& shotDirVector, float maxShotDistance,
                                          RangedWeapon* customWeapon, bool humanoidShoot) {
    const float farClip = FarClip();
    if (maxShotDistance <= 0.0f) {
        maxShotDistance = farClip;
    }
    RangedWeapon* weapon = customWeapon;
    // With no weapon passed in, the player's current one is used if it is a ranged weapon.
    // Otherwise weapon stays null and the shot starts at the owner.
    if (weapon == nullptr) {
        if (PlayerManager* manager = PlayerManager::Instance()) {
            if (WeaponController* holder = manager->WeaponController.get()) {
                weapon = dynamic_cast<RangedWeapon*>(holder->currentWeapon.get());
            }
        }
    }
    const engine::Camera* camera = Camera.get();
    engine::Vector3 aimPoint;
    engine::Vector3 cameraForward = engine::Vector3::forward;
    if (camera != nullptr) {
        const engine::Ray ray = camera->ScreenPointToRay(CurrCrosshairPosition());
        cameraForward = camera->transform()->forward();
        // The camera sits behind the shooter, so its ray passes through the shooter's own
        // body first; aiming there would turn the shot away from what the crosshair shows.
        aimPoint = ray.origin + ray.direction * farClip;
        float nearest = farClip;
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(ray, farClip, ShootingLayerMask)) {
            const bool own = owner != nullptr && EntityOf(hit.collider) == owner;
            // Keeps the closest hit that is not the shooter by comparing distances, so the order
            // in which the hits arrive does not matter.
            if (!own && hit.distance <= nearest) {
                nearest = hit.distance;
                aimPoint = hit.point;
            }
        }
    }
    const engine::Transform* muzzle = weapon != nullptr ? weapon->Muzzle.get() : nullptr;
    engine::Vector3 start = muzzle != nullptr  ? muzzle->position()
                            : owner != nullptr ? owner->transform()->position()
                                               : engine::Vector3::zero;
    // Pulls the start back into the shooter's own plane, keeping only the sideways offset. With
    // the default hold height of 1, a muzzle at local (0.3, 1.4, 0.8) becomes (0.3, 1, 0), so a
    // target closer than the barrel's tip is still in front of the ray.
    if (humanoidShoot && owner != nullptr) {
        const engine::Transform* frame = owner->transform();
        engine::Vector3 local = frame->InverseTransformPoint(start);
        local.y = HumanoidWeaponHoldPosition.y;
        local.z = 0.0f;
        start = frame->TransformPoint(local);
    }
    engine::Vector3 direction = (aimPoint - start).normalized();
    const bool ignoreMuzzle = weapon != nullptr && weapon->IgnoreMuzzleDirection;
    // A negative dot product means the aim point lies behind the muzzle, as when the camera ray
    // hits something between camera and gun. The shot then follows the camera's forward instead of
    // flying backwards.
    if (!ignoreMuzzle && muzzle != nullptr &&
        engine::Vector3::Dot(direction, muzzle->forward()) < 0.0f) {
        direction = cameraForward;
    }
    // Scatter is added to a unit vector, so its length sets the spread: 0.1 at right angles to the
    // shot turns it by about 5.7 degrees. The sum is normalized again because CastWithRay
    // multiplies the direction by a distance.
    direction = (direction + scatterVector).normalized();
    shotDirVector = direction;
    return CastWithRay(owner, engine::Ray(start, direction), maxShotDistance);
}

CastResult TargetManager::ShootFromCamera(HitEntity* owner, const engine::Vector3& scatterVector,
                                          RangedWeapon* customWeapon) {
    engine::Vector3 dropped;
    // Without a weapon the distance is 0, which the full overload turns into the far clip.
    const float distance = customWeapon != nullptr ? customWeapon->AttackDistance : 0.0f;
    return ShootFromCamera(owner, scatterVector, dropped, distance, customWeapon, false);
}

CastResult TargetManager::ShootAt(HitEntity* owner, const engine::Vector3& direction,
                                  float maxShootDistance) {
    // The hold position is added in world axes, so it does not turn with the owner.
    const engine::Vector3 from =
        (owner != nullptr ? owner->transform()->position() : engine::Vector3::zero) +
        HumanoidWeaponHoldPosition;
    return ShootFromAt(owner, from, direction, maxShootDistance);
}

CastResult TargetManager::ShootFromAt(HitEntity* owner, const engine::Vector3& fromPos,
                                      const engine::Vector3& direction, float maxShootDistance) {
    return CastWithRay(owner, engine::Ray(fromPos, direction), maxShootDistance);
}

CastResult TargetManager::CastWithRay(HitEntity* owner, const engine::Ray& ray, float maxDistance) {
    if (maxDistance <= 0.0f) {
        maxDistance = FarClip();
    }
    // Filled in first as a miss: type None, no object, and a hit position at the ray's far end.
    // Each return below leaves a complete result, and the shared field never mixes two casts.
    castResult = CastResult();
    castResult.HitVector = ray.direction;
    castResult.RayLength = maxDistance;
    castResult.HitPosition = ray.origin + ray.direction * maxDistance;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit, maxDistance, ShootingLayerMask)) {
        return castResult;
    }
    castResult.TargetObject = hit.collider->gameObject();
    castResult.TargetType = TargetType::Default;
    castResult.HitPosition = hit.point;
    castResult.RayLength = engine::Vector3::Distance(ray.origin, hit.point);
    HitEntity* entity = EntityOf(hit.collider);
    // The shooter's own body stops the ray but is not reported as an entity. A null owner hitting
    // plain scenery also leaves here, since both sides are null.
    if (entity == owner) {
        return castResult;
    }
    castResult.HitEntity = entity;
    // Dead and friendly entities are still named in the result but keep the type Default, so a
    // caller must check TargetType and not just HitEntity.
    if (entity == nullptr || entity->Dead) {
        return castResult;
    }
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    const auto ownerFaction = owner != nullptr
                                  ? owner->Faction
                                  : Game::Character::CharacterController::Faction::NoneFaction;
    if (factions != nullptr &&
        factions->GetRelations(ownerFaction, entity->Faction) == Relations::Friendly) {
        return castResult;
    }
    castResult.TargetType = TargetType::Enemy;
    // A hostile vehicle may shield a person, so a short ray goes on from the hit point against the
    // Character layer alone. A person found there takes over HitEntity and HitPosition, while
    // TargetObject and RayLength still describe the vehicle. The layer index must not be negative,
    // because it is used as a shift count.
    if (dynamic_cast<VehicleStatus*>(entity) != nullptr && chatacterLayerNumber >= 0) {
        engine::RaycastHit inside;
        if (engine::Physics::Raycast(hit.point, ray.direction, inside, VehiclePierceRange,
                                     1 << chatacterLayerNumber)) {
            if (HitEntity* person = EntityOf(inside.collider)) {
                castResult.HitPosition = inside.point;
                castResult.HitEntity = person;
            }
        }
    }
    return castResult;
}

void TargetManager::ChangeAutoAim() {
    UseAutoAim = !UseAutoAim;
    if (engine::ui::Toggle* toggle = AutoAimToggle.get()) {
        // Set without notifying, so the widget's change event does not call back and flip the
        // value again.
        toggle->SetIsOnWithoutNotify(UseAutoAim);
    }
    if (engine::ui::Image* image = CrosshairImage.get()) {
        // Update stops moving the image once auto-aim is off, so it is sent home here or it would
        // stay where the last target was.
        image->transform()->SetPosition(CrosshairStartPosition());
    }
    SaveAutoAim();
}

void TargetManager::LoadAutoAim() {
    // A profile without a stored value starts with auto-aim on.
    UseAutoAim = BaseProfile::ResolveValue<bool>(AutoAimKey, true);
    if (engine::ui::Toggle* toggle = AutoAimToggle.get()) {
        toggle->SetIsOnWithoutNotify(UseAutoAim);
    }
}

void TargetManager::SaveAutoAim() const {
    BaseProfile::StoreValue<bool>(UseAutoAim, AutoAimKey);
}
