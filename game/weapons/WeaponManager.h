#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponNameList.h"

namespace engine {
class GameObject;
class Light;
class Transform;
} // namespace engine

class GunSFX;
class Weapon;

// The weapons' scene manager: the muzzle flash light and bursts of the shots, the traces, the
// weapon template of a list name and the weapon-choice panel.
class WeaponManager : public engine::Component {
public:
    static constexpr float TracerDestroyTime = 1.0f;

    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static WeaponManager* Instance();

    void Awake() override;
    // The flash starts dark.
    void Start() override;
    void Update() override;

    // The flash moves to the muzzle and lights for FlashDuration; the burst of the shot's kind
    // plays there along the muzzle.
    void StartShootSFX(engine::Transform* parent, ShotSFXType type);
    void StopShootSFX();
    // Stops the flash and puts the light back under the manager, so that destroying a player
    // model does not destroy it.
    void ResetShootSFX();
    // The burst of the kind; the gun's for any kind but the two lasers.
    [[nodiscard]] GunSFX* GetShotSFX(ShotSFXType type) const;

    // A trace along a shot of that length (in metres) from the muzzle: none under 10 m; a
    // pooled copy of the template, its particles living length / 1000 s, back in its pool after
    // TracerDestroyTime; the scene's trace without a template.
    void StartTraceSfx(engine::Transform* parent, engine::GameObject* traceSfx,
                       const engine::Vector3& shootDirection, float traceLength);

    // The weapon of the first known weapon item with that list name, in the order the items
    // were added; DefaultWeapon when none has it.
    [[nodiscard]] Weapon* GetWeaponByNameInList(WeaponNameList name) const;
    // Hides the weapon-choice panel and lets the game run on.
    void CloseWeaponPanel();

    engine::Ptr<engine::Light> FlashLight;
    engine::Ptr<GunSFX> GunShotSfx;
    engine::Ptr<GunSFX> LaserShotSfx;
    engine::Ptr<GunSFX> AlternativeLaserShotSfx;
    bool DoFlash = true;
    float FlashDuration = 0.1f;
    engine::Ptr<Weapon> DefaultWeapon;
    engine::Ptr<engine::GameObject> chooseWeaponPanel;
    float flashTimeout = 0.0f;
    bool isFlashing = false;

private:
    static inline engine::Ptr<WeaponManager> instance;
};
