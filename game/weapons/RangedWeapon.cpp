/*
 * Runs a gun that shoots rays: its magazine and reserve, its reload and its shots. An attack
 * passes PrepareAttack, which asks GetRangedAttackState and spends one round, then casts its rays
 * through WeaponHooks and hands each result to ShotSteps for damage, trace and alarm. Asking for
 * the state with an empty magazine is what starts a reload, which a routine ends in
 * RechargeFinish. The reserve lies either in the player's shared container or in the gun, and
 * Reserve and SetReserve hide which. Init fills an empty magazine and DeInit puts the rounds back,
 * so the two belong in pairs.
 */
#include "game/weapons/RangedWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "game/core/SectorManager.h"
#include "game/ui/HelpfullAdsManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/WeaponHooks.h"
#include "game/weapons/WeaponManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

engine::Routine Recharge(engine::Ptr<RangedWeapon> self, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The gun may be destroyed during the wait, so the pointer is read again only afterwards.
    if (RangedWeapon* weapon = self.get()) {
        weapon->RechargeFinish();
    }
}

// Falls back to 100 when the sector manager's Instance throws, so the scatter against the player
// can still be worked out.
float SectorSize() {
    try {
        return SectorManager::Instance().SectorSize;
    } catch (const std::exception&) {
        return 100.0f;
    }
}

engine::Vector3 PositionOf(WeaponHooks::HitEntity* entity) {
    const engine::Component* body = WeaponHooks::Get().ComponentOf(entity);
    return body != nullptr ? body->transform()->position() : engine::Vector3::zero;
}

} // namespace

void RangedWeapon::Start() {
    Weapon::Start();
    // The tangent is the scatter's radius at distance 1, which is why it is added to unit
    // directions: an angle of 45 degrees gives a radius of 1.
    maxScatterRadius = std::tan(ScatterAngle * engine::Mathf::Deg2Rad);
    if (DebugLog) {
        engine::Log::Info(name() + ": scatter radius " + std::to_string(maxScatterRadius));
    }
    if (!Muzzle) {
        Muzzle = transform()->Find(MuzzleName);
        if (!Muzzle) {
            engine::Log::Error("Can't find Muzzle");
        }
    }
    Archetype = WeaponArchetype::Ranged;
    if (WeaponObjects.empty()) {
        WeaponObjects.emplace_back(gameObject());
    }
}

void RangedWeapon::Update() {
    // During a reload the model is left as it is, since RechargeStart has already shown it.
    if (!BigGun || IsRecharging) {
        return;
    }
    ShowWeaponObjects(engine::Time::time() - LastGetStateTime <=
                      static_cast<float>(TimeToDisableBigGunModel));
}

void RangedWeapon::ShowWeaponObjects(bool show) {
    for (const engine::Ptr<engine::GameObject>& part : WeaponObjects) {
        engine::GameObject* object = part.get();
        // The gun's own object stays: hidden, it would never run again to show itself.
        if (object == nullptr || object == gameObject() || object->activeSelf() == show) {
            continue;
        }
        object->SetActive(show);
    }
}

void RangedWeapon::Init() {
    Weapon::Init();
    // A negative number means the layer isn't known yet. A failed lookup leaves the mask at 0,
    // avoids a shift by a negative count, and is tried again at the next Init.
    if (charactetLayerNumber < 0) {
        charactetLayerNumber = engine::LayerMask::NameToLayer("Character");
        characterLayerMask = charactetLayerNumber >= 0 ? 1 << charactetLayerNumber : 0;
    }
    HitEntity* owner = WeaponOwner();
    player = WeaponHooks::Get().IsPlayer(owner) ? EntityHandle(owner) : EntityHandle();
    // Only the player's guns share its reserve: an NPC's or a vehicle's gun would drain it.
    // A gun paid with stamina has no ammunition to draw.
    AmmoManager* stock = AmmoManager::Instance();
    AmmoContainer =
        player && EnergyCost <= 0.0f && stock != nullptr ? stock->GetContainer(AmmoType) : nullptr;
    // The first load comes at once, without the reload delay. It also runs for a gun whose player
    // has too little stamina for one shot.
    if (AmmoInCartridgeCount() <= 0) {
        RechargeFinish();
    }
}

void RangedWeapon::DeInit() {
    Discharge();
    AmmoChangedEvent.Clear();
    RechargeStartedEvent.Clear();
}

int RangedWeapon::Reserve() const {
    const JointAmmoContainer* container = AmmoContainer.get();
    return container != nullptr ? container->AmmoCount() : AmmoOutOfCartridgeCount;
}

void RangedWeapon::SetReserve(int count) {
    if (JointAmmoContainer* container = AmmoContainer.get()) {
        container->SetAmmoCount(count);
    } else {
        AmmoOutOfCartridgeCount = count;
    }
}

void RangedWeapon::SaveAmmo() {
    HitEntity* playerEntity = player.get();
    JointAmmoContainer* container = AmmoContainer.get();
    // Only the default player's shared reserve is saved; a gun that keeps its own count or is paid
    // with stamina has nothing to store here.
    if (playerEntity != nullptr && container != nullptr && EnergyCost <= 0.0f &&
        WeaponHooks::Get().IsDefaultPlayer(playerEntity)) {
        container->SaveAmmo();
    }
}

int RangedWeapon::AmmoInCartridgeCount() const {
    if (HitEntity* playerEntity = player.get(); playerEntity != nullptr && EnergyCost > 0.0f) {
        // Stamina stands in for the magazine, and the cast drops the fraction: 50 stamina at a
        // cost of 20 makes 2 shots.
        return static_cast<int>(WeaponHooks::Get().Stamina(playerEntity) / EnergyCost);
    }
    return ammoInCartridgeCount;
}

void RangedWeapon::SetAmmoInCartridgeCount(int count) {
    ammoInCartridgeCount = count;
}

int RangedWeapon::AmmoCount() const {
    return Reserve() + ammoInCartridgeCount;
}

std::string RangedWeapon::AmmoCountText() const {
    if (!IsFiniteAmmo) {
        return std::to_string(AmmoInCartridgeCount());
    }
    return std::to_string(AmmoInCartridgeCount()) + " / " + std::to_string(Reserve());
}

void RangedWeapon::ChangeAmmo(int amount) {
    // The sign picks the store: zero or less goes to the magazine, more than zero to the reserve,
    // so picked-up rounds still need a reload. A stamina gun in the player's hands pays one
    // EnergyCost a call, whatever the amount.
    if (amount <= 0) {
        HitEntity* playerEntity = player.get();
        if (EnergyCost != 0.0f && playerEntity != nullptr) {
            WeaponHooks::Get().ChangeStamina(playerEntity, -EnergyCost);
        } else {
            ammoInCartridgeCount += amount;
        }
    } else {
        SetReserve(Reserve() + amount);
    }
    AmmoChangedEvent.Invoke(this);
}

RangedWeapon::RangedAttackState RangedWeapon::GetRangedAttackState() {
    // Stamped here too, so a plain big gun shows its model while its holder uses it.
    LastGetStateTime = engine::Time::time();
    // The order of the checks matters: the cooldown hides a running reload, and a reload holds
    // back rounds still in the magazine.
    if (IsOnCooldown()) {
        return RangedAttackState::Idle;
    }
    if (IsRecharging) {
        return RangedAttackState::Recharge;
    }
    if (AmmoInCartridgeCount() > 0) {
        return RangedAttackState::Shoot;
    }
    // The reload may start inside this call, so IsRecharging is read again after it. A stamina gun
    // answers Idle rather than Recharge, as it waits for stamina.
    CheckRecharge();
    return IsRecharging && EnergyCost == 0.0f ? RangedAttackState::Recharge
                                              : RangedAttackState::Idle;
}

bool RangedWeapon::PrepareAttack() {
    // The query has effects of its own: a refused attack can still start a reload. It is virtual,
    // so a derived gun can add its own condition here.
    if (GetRangedAttackState() != RangedAttackState::Shoot) {
        return false;
    }
    lastAttackTime = engine::Time::time();
    ChangeAmmo(-1);
    PerformAttackEvent.Invoke(this);
    return true;
}

int RangedWeapon::RayCount() const {
    return RangedWeaponType == ::RangedWeaponType::Shotgun ? ShotgunBulletsCount : 1;
}

void RangedWeapon::Attack(HitEntity* owner) {
    if (!PrepareAttack()) {
        return;
    }
    const WeaponHooks& hooks = WeaponHooks::Get();
    if (!hooks.CanShoot()) {
        return;
    }
    // A shotgun pays one round for the whole burst, and each pellet gets its own scatter and its
    // own ShotSteps.
    for (int i = 0; i < RayCount(); ++i) {
        const engine::Vector3 scatter = GetScatterVector();
        engine::Vector3 direction;
        ShotResult cast;
        hooks.ShootFromCamera(owner, scatter, direction, AttackDistance, this,
                              /*humanoidShoot=*/true, cast);
        ShotSteps(owner, direction, cast);
    }
}

void RangedWeapon::Attack(HitEntity* owner, const engine::Vector3& direction) {
    if (!PrepareAttack()) {
        return;
    }
    const WeaponHooks& hooks = WeaponHooks::Get();
    if (!hooks.CanShoot()) {
        return;
    }
    for (int i = 0; i < RayCount(); ++i) {
        // The scatter is an offset, not a rotation, so the sum is longer than a unit vector and is
        // normalised before the cast from the muzzle.
        engine::Vector3 shot = direction + GetScatterVector();
        ShotResult cast;
        if (const engine::Transform* muzzle = Muzzle.get()) {
            shot = shot.normalized();
            hooks.ShootFromAt(owner, muzzle->position(), shot, AttackDistance, cast);
        } else {
            hooks.ShootAt(owner, shot, AttackDistance, cast);
        }
        ShotSteps(owner, shot, cast);
    }
}

void RangedWeapon::Attack(HitEntity* owner, HitEntity* victim) {
    if (victim == nullptr) {
        victimIsPlayer = false;
        return;
    }
    const WeaponHooks& hooks = WeaponHooks::Get();
    // Set before the shot because GetScatterVector reads it. It stays set until the next call of
    // this overload, where a null victim clears it.
    victimIsPlayer = hooks.IsPlayer(victim);
    engine::Vector3 direction;
    if (const engine::Transform* muzzle = Muzzle.get()) {
        direction = hooks.AimPointOf(victim) - muzzle->position();
    } else {
        direction =
            PositionOf(victim) -
            (hooks.ComponentOf(owner) != nullptr ? PositionOf(owner) : transform()->position());
    }
    // Normalised without a muzzle too: the scatter added to it is a tangent only on a unit
    // direction, and would shrink with the distance otherwise.
    Attack(owner, direction.normalized());
}

void RangedWeapon::ShotSteps(HitEntity* owner, const engine::Vector3& direction,
                             const ShotResult& cast) {
    // Damage is left to the event's listeners. The last-hit fields are written before
    // AfterAttackEvent, so its listeners read this ray's values and not those of the ray before.
    if (cast.Enemy && cast.HitEntity != nullptr) {
        InflictDamageEvent.Invoke(this, owner, cast.HitEntity, cast.HitPosition, cast.HitVector,
                                  DefenceIgnorence);
        PlayHitSound(cast.HitPosition);
    }
    MakeShootTrace(direction, cast.RayLength);
    LastHitDirectionVector = direction;
    LastHitPosition = cast.HitPosition;
    AfterAttackEvent.Invoke(this);
    OnShootAlarm(owner, cast.HitEntity);
}

void RangedWeapon::OnShootAlarm(HitEntity* owner, HitEntity* victim) {
    // Only a gun held by the player raises the alarm; player is empty for other owners.
    if (!player || ShootAlarmRange <= 0.0f || owner == nullptr) {
        return;
    }
    const engine::Transform* muzzle = Muzzle.get();
    WeaponHooks::Get().OverallAlarm(
        WeaponOwner(), victim, muzzle != nullptr ? muzzle->position() : transform()->position(),
        ShootAlarmRange);
}

void RangedWeapon::MakeShootTrace(const engine::Vector3& direction, float length) {
    if (!Tracer) {
        return;
    }
    if (WeaponManager* manager = WeaponManager::Instance()) {
        manager->StartTraceSfx(Muzzle.get(), Tracer.get(), direction, length);
    }
}

engine::Vector3 RangedWeapon::GetScatterVector() {
    if (ScatterAngle == 0.0f) {
        return engine::Vector3::zero;
    }
    const float u = engine::Random::value();
    const float angle = engine::Random::value() * 360.0f * engine::Mathf::Deg2Rad;
    const WeaponHooks& hooks = WeaponHooks::Get();
    // Squaring u draws shots towards the centre: u = 0.5 gives a quarter of the full radius, not
    // half.
    float radius = u * u * maxScatterRadius;
    if (HitEntity* playerEntity = player.get()) {
        radius *= hooks.PlayerStat(playerEntity, WeaponStat::ScatterBullets);
    }
    if (victimIsPlayer) {
        const float distance =
            engine::Vector3::Distance(PositionOf(WeaponOwner()), PositionOf(hooks.Player()));
        // Replaces the random radius, so only the angle stays random. Speed and distance widen it:
        // at speed 4 and distance 50 with a sector of 100 it is 5 * 0.5 / 40 = 0.0625, and at
        // speed 0 it is 0.0125.
        radius = (hooks.PlayerSpeed() + 1.0f) * (distance / SectorSize()) / 40.0f;
    }
    const engine::Component* owner = hooks.ComponentOf(WeaponOwner());
    const engine::Transform* frame = Muzzle             ? Muzzle.get()
                                     : owner != nullptr ? owner->transform()
                                                        : transform();
    return frame->up() * (radius * std::sin(angle)) + frame->right() * (radius * std::cos(angle));
}

void RangedWeapon::CheckRecharge() {
    const int reserve = Reserve();
    // The IsRecharging test keeps a second routine from starting. A partly filled magazine
    // qualifies too, so this also serves a reload asked for early.
    if (!IsRecharging && (reserve > 0 || !IsFiniteAmmo) &&
        ammoInCartridgeCount < AmmoCartridgeCapacity) {
        RechargeCall();
    }
    HitEntity* playerEntity = player.get();
    // Help is offered apart from the reload, when the finite reserve is empty and the player has
    // this very gun in hand.
    if (reserve <= 0 && IsFiniteAmmo && playerEntity != nullptr &&
        WeaponHooks::Get().IsCurrentWeapon(playerEntity, this) && HelpfullAdsManager::Exists()) {
        HelpfullAdsManager::Instance()->OfferAssistance(
            EnergyCost != 0.0f ? HelpfullAdsType::Stamina : HelpfullAdsType::Ammo, {});
    }
}

void RangedWeapon::RechargeCall() {
    RechargeStart();
    StartRoutine(Recharge(this, RechargeDelay));
}

void RangedWeapon::RechargeStart() {
    IsRecharging = true;
    rechargeStartTime = engine::Time::time();
    RechargeStartedEvent.Invoke(this);
    if (BigGun) {
        ShowWeaponObjects(true);
    }
}

float RangedWeapon::GetRechargeStatus() const {
    // Gives 0 at the start and 0.5 halfway through the delay. It isn't clamped, so it grows past 1
    // when read after the reload's time has run out.
    return (engine::Time::time() - rechargeStartTime) / RechargeDelay;
}

void RangedWeapon::RechargeFinish() {
    IsRecharging = false;
    if (IsFiniteAmmo) {
        const int reserve = Reserve();
        // Loads what fits or what is left, whichever is less: 10 rounds in a magazine of 30 with
        // 15 in reserve load 15, leaving 25 and 0. The lower bound of 0 keeps an overfull magazine
        // from giving rounds back.
        const int loaded =
            std::max(0, std::min(reserve, AmmoCartridgeCapacity - ammoInCartridgeCount));
        ammoInCartridgeCount += loaded;
        SetReserve(reserve - loaded);
    } else {
        ammoInCartridgeCount = AmmoCartridgeCapacity;
    }
    AmmoChangedEvent.Invoke(this);
    RechargeSuccessfullEvent.Invoke(this);
    // Saved last, once the reserve holds its new count.
    SaveAmmo();
}

void RangedWeapon::Discharge() {
    if (IsFiniteAmmo) {
        // Unspent rounds go back to the reserve, so putting the gun away loses none. The magazine
        // is emptied after that; the other way round they would be gone.
        SetReserve(Reserve() + ammoInCartridgeCount);
        SaveAmmo();
    }
    ammoInCartridgeCount = 0;
}
