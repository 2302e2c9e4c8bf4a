/*
 * Shows the visible side of a shot: a light at the muzzle, a burst chosen by shot type and a trace
 * along the shot. All shots share one light, which StartShootSFX moves and lights, Update times
 * and StopShootSFX puts out. It stays under the last muzzle until another shot or ResetShootSFX
 * moves it. Weapon lookup by list name and closing the weapon choice panel are separate from this
 * flow.
 */
#include "game/weapons/WeaponManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/GunSFX.h"
#include "game/weapons/TraceSFX.h"
#include "game/weapons/Weapon.h"

WeaponManager* WeaponManager::Instance() {
    // The scene is searched only while the cached handle is empty, as before Awake has run. The
    // result is still null when the scene has no manager.
    if (!instance) {
        instance = engine::FindObjectOfType<WeaponManager>();
    }
    return instance.get();
}

void WeaponManager::Awake() {
    instance = this;
}

void WeaponManager::Start() {
    if (engine::Light* light = FlashLight.get()) {
        light->SetIntensity(0.0f);
    } else {
        engine::Log::Error("WeaponManager: no flash light");
    }
}

void WeaponManager::Update() {
    if (!DoFlash || !isFlashing) {
        return;
    }
    // With a FlashDuration of 0.05 and frames of 0.02 s, the timer goes 0.03, 0.01, -0.01, so the
    // light goes out on the third frame.
    flashTimeout -= engine::Time::deltaTime();
    if (flashTimeout < 0.0f) {
        StopShootSFX();
    }
}

void WeaponManager::StartShootSFX(engine::Transform* parent, ShotSFXType type) {
    if (parent == nullptr) {
        return;
    }
    // Only a flash that goes out again is lit: the timer runs only while DoFlash is set.
    if (engine::Light* light = FlashLight.get(); light != nullptr && DoFlash) {
        light->transform()->SetParent(parent, true);
        light->transform()->SetLocalPosition(engine::Vector3::zero);
        light->SetIntensity(1.0f);
        isFlashing = true;
        // A shot during a flash restarts the countdown instead of adding to it.
        flashTimeout = FlashDuration;
    }
    // The burst does not depend on DoFlash or on the light being set.
    if (GunSFX* burst = GetShotSFX(type)) {
        burst->Emit(parent->position(), parent->forward());
    }
}

void WeaponManager::StopShootSFX() {
    if (engine::Light* light = FlashLight.get()) {
        light->SetIntensity(0.0f);
    }
    isFlashing = false;
}

void WeaponManager::ResetShootSFX() {
    StopShootSFX();
    if (engine::Light* light = FlashLight.get()) {
        // The light is still a child of the last muzzle and would go wherever that object goes, so
        // it is taken back under the manager.
        light->transform()->SetParent(transform(), true);
    }
}

GunSFX* WeaponManager::GetShotSFX(ShotSFXType type) const {
    switch (type) {
    case ShotSFXType::AlternativeLaser:
        return AlternativeLaserShotSfx.get();
    case ShotSFXType::Laser:
        return LaserShotSfx.get();
    // Every type other than the two lasers uses the gun burst. The chosen field may be unset, so
    // callers must test for null.
    default:
        return GunShotSfx.get();
    }
}

void WeaponManager::StartTraceSfx(engine::Transform* parent, engine::GameObject* traceSfx,
                                  const engine::Vector3& shootDirection, float traceLength) {
    // A trace lives a thousandth of a second a metre; shots under 10 m draw none.
    const float lifetime = traceLength * 0.001f;
    // A 50 m shot gives 0.05 s and is drawn; an 8 m shot gives 0.008 s and is dropped, with or
    // without a trace template.
    if (lifetime < 0.01f || parent == nullptr) {
        return;
    }
    // Without a template the shared trace emits instead; nothing is taken from the pool and the
    // computed lifetime is not applied.
    if (traceSfx == nullptr) {
        if (TraceSFX* trace = TraceSFX::Instance()) {
            trace->Emit(parent->position(), shootDirection);
        }
        return;
    }
    if (!PoolManager::Exists()) {
        engine::Log::Error("WeaponManager: no pool to take a trace from");
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    engine::GameObject* taken = pool.GetFromPool(traceSfx);
    if (taken == nullptr) {
        return;
    }
    engine::Transform* placed = taken->transform();
    placed->SetParent(parent, false);
    // A pooled object can carry the placement of its last use, so position and scale are set anew
    // each time.
    placed->SetLocalPosition(engine::Vector3::zero);
    placed->SetLocalScale(engine::Vector3::one);
    // A zero vector gives no facing, so the rotation is then left alone.
    if (shootDirection.sqrMagnitude() > 0.0f) {
        placed->SetForward(shootDirection);
    }
    if (auto* particles = taken->GetComponentInChildren<engine::ParticleSystem>(true)) {
        // Set before Emit so that the particles of this shot already get the new lifetime.
        particles->main().startLifetime = lifetime;
    }
    if (auto* trace = taken->GetComponent<TraceSFX>()) {
        trace->Emit(parent->position(), shootDirection);
    }
    // The delay is TracerDestroyTime whatever the lifetime, so it must outlast the longest trace
    // or the object returns to the pool while still visible.
    pool.ReturnToPoolWithDelay(taken, TracerDestroyTime);
}

// Returns the item's own weapon, not a copy. If several items share the name, the first in the
// map's order wins; with no match or no items manager the default is returned, which may be null.
Weapon* WeaponManager::GetWeaponByNameInList(WeaponNameList name) const {
    if (const ItemsManager* items = ItemsManager::Instance()) {
        for (const auto& [id, item] : items->Items) {
            const auto* weaponItem = dynamic_cast<const GameItemWeapon*>(item.get());
            Weapon* weapon = weaponItem != nullptr ? weaponItem->Weapon.get() : nullptr;
            if (weapon != nullptr && weapon->WeaponNameInList == name) {
                return weapon;
            }
        }
    }
    return DefaultWeapon.get();
}

void WeaponManager::CloseWeaponPanel() {
    if (engine::GameObject* panel = chooseWeaponPanel.get()) {
        panel->SetActive(false);
    }
    // Resuming depends only on the game UI being present, so it happens even when no panel is set.
    if (UIGame::Instance() != nullptr) {
        GameplayUtils::ResumeGame();
    }
}
