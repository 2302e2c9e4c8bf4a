#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/weapons/AttackStates.h"
#include "game/weapons/Weapon.h"

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
} // namespace engine

class JointAmmoContainer;
struct ShotResult;

enum class RangedWeaponType {
    None = -1,
    Pistol = 0,
    Revolver = 1,
    Shotgun = 2,
    SemiRiffle = 3,
    AssaultRifle = 4,
    Launcher = 5,
    Lasergun = 6,
    RocketLauncher = 7,
    Minigun = 8,
    FireEyes = 9,
};

// Which muzzle particles the holder plays.
enum class ShotSFXType { None = -1, Gun = 0, Laser = 1, AlternativeLaser = 2 };

// A gun: instant ray shots (one a bullet, ShotgunBulletsCount pellets for a shotgun) with a
// cartridge, a reserve, reloading and scatter. The player's guns draw their reserve from the
// shared container of their ammunition type; any other gun from its own
// AmmoOutOfCartridgeCount. Putting the gun away returns the cartridge to the reserve, and
// taking it again reloads at once.
class RangedWeapon : public Weapon {
public:
    using RangedAttackState = Game::Character::CharacterController::RangedAttackState;

    // Seconds after the last state query before a big gun's model hides.
    static constexpr int TimeToDisableBigGunModel = 1;
    static constexpr const char* MuzzleName = "Muzzle";

    RangedWeapon() { Archetype = WeaponArchetype::Ranged; }

    void Start() override;
    void Update() override;
    void Init() override;
    void DeInit() override;
    // Shot(s) through the crosshair.
    void Attack(HitEntity* owner) override;
    // Shot(s) along a direction.
    void Attack(HitEntity* owner, const engine::Vector3& direction) override;
    // Aims at the victim and shoots through the direction form.
    void Attack(HitEntity* owner, HitEntity* victim) override;

    [[nodiscard]] virtual int AmmoInCartridgeCount() const;
    virtual void SetAmmoInCartridgeCount(int count);
    // Reserve and cartridge together.
    [[nodiscard]] virtual int AmmoCount() const;
    [[nodiscard]] virtual std::string AmmoCountText() const;
    // May start a reload and, for the player's dry gun, the help offer.
    [[nodiscard]] virtual RangedAttackState GetRangedAttackState();
    // A negative amount spends one shot (of stamina for the player's energy-paid gun), a
    // positive one adds to the reserve.
    virtual void ChangeAmmo(int amount);

    // The first step of every attack: false unless the state is Shoot; else spends one unit
    // and announces the attack.
    bool PrepareAttack();
    [[nodiscard]] engine::Vector3 GetScatterVector();
    [[nodiscard]] engine::Vector3 ScatterVector() { return GetScatterVector(); }
    [[nodiscard]] bool IsCartridgeEmpty() const { return AmmoInCartridgeCount() <= 0; }
    // Starts the reload whatever the state (mounted guns).
    void RechargeCall();
    // The reload's progress, for gauges.
    [[nodiscard]] float GetRechargeStatus() const;
    void RechargeFinish();
    void Discharge();
    void CheckRecharge();
    void PlayRechargeSound(engine::AudioSource* source) const { PlaySound(source, RechargeSound); }
    void SetScatterCalculateFromMuzzle(bool value) { scatterCalculateFromMuzzle = value; }
    void OnShootAlarm(HitEntity* owner, HitEntity* victim);
    void MakeShootTrace(const engine::Vector3& direction, float length);

    ::RangedWeaponType RangedWeaponType = ::RangedWeaponType::None;
    // The model is shown only while the gun is in use.
    bool BigGun = false;
    ShotSFXType ShotSfx = ShotSFXType::Gun;
    // Drawn along each shot; none: no trace.
    engine::Ptr<engine::GameObject> Tracer;
    std::shared_ptr<engine::AudioClip> RechargeSound;
    int ShotgunBulletsCount = 8;
    float RechargeDelay = 1.0f;
    // Degrees; 0: no scatter.
    float ScatterAngle = 0.0f;
    float FireKickPower = 0.0f;
    // Off: the cartridge refills without a reserve.
    bool IsFiniteAmmo = true;
    float ShootAlarmRange = 10.0f;
    engine::Ptr<engine::Transform> Muzzle;
    bool IgnoreMuzzleDirection = false;
    bool IsRecharging = false;
    // The player's shared reserve of this ammunition; none for NPC and vehicle guns.
    engine::Ptr<JointAmmoContainer> AmmoContainer;
    // Read by the NPC holders.
    float RangedFireDistanceNPC = 15.0f;
    int AmmoCartridgeCapacity = 1;
    // The gun's own reserve, when it has no container.
    int AmmoOutOfCartridgeCount = 0;
    int ammoInCartridgeCount = 0;
    // Above 0 on the player's gun: each shot costs this much stamina instead of ammunition.
    float EnergyCost = 0.0f;
    engine::Vector3 LastHitDirectionVector;
    engine::Vector3 LastHitPosition;
    float LastGetStateTime = -1.0e6f;
    static inline int characterLayerMask = 0;
    static inline int charactetLayerNumber = -1;
    float rechargeStartTime = 0.0f;
    bool scatterCalculateFromMuzzle = false;
    // The owner when it is the player.
    EntityHandle player;
    float maxScatterRadius = 0.0f;
    AttackEvent AmmoChangedEvent;
    AttackEvent RechargeStartedEvent;
    AttackEvent RechargeSuccessfullEvent;
    // After each shot ray.
    AttackEvent AfterAttackEvent;
    // The last entity aimed at was the player.
    bool victimIsPlayer = false;

protected:
    // The container's count, else the gun's own reserve.
    [[nodiscard]] int Reserve() const;
    void SetReserve(int count);
    // Only the default player body's guns without an energy cost save their reserve.
    void SaveAmmo();
    [[nodiscard]] int RayCount() const;
    // What every shot ray does after its cast.
    void ShotSteps(HitEntity* owner, const engine::Vector3& direction, const ShotResult& cast);
    void RechargeStart();
    void ShowWeaponObjects(bool show);
};
