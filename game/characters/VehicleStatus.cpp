/*
 * Turns hits on a vehicle into smoke, then fire, then a wreck. OnHit hands damage to the base
 * class, or to the player at the wheel; UpdateSmokeState then picks the smoke from the health
 * left, and the critical state calls IgniteCar, whose Burning routine feeds more damage back
 * through OnHit. Death runs from OnDie through OnDieAction, which spawns the wreck and blast, to
 * DeInitOnExplosion, which empties the vehicle and pools its root. A before-return event on that
 * root calls OnRootReturned, which resets the state for the next use.
 */
#include "game/characters/VehicleStatus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/IgnoreCollision.h"
#include "game/characters/CarTransformer.h"
#include "game/characters/DriverStatus.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/TrafficManager.h"
#include "game/core/PoolManager.h"
#include "game/npc/EntityManager.h"
#include "game/ui/StatisticsManager.h"
#include "game/vehicles/DestroyedCar.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/vehicles/VehicleController.h"
#include "game/vehicles/VehicleSetup.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/SparksHitEffect.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <cmath>
#include <string>

using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

namespace {

Player* AsPlayer(HitEntity* entity) {
    // A null entity gives null, so a hit without an owner can be passed in as it is.
    return dynamic_cast<Player*>(entity);
}

} // namespace

void VehicleStatus::FindRoot() {
    // The result is cached once a vehicle is found; with none above, rootObject stays null and the
    // next call searches again.
    if (rootObject) {
        return;
    }
    rootDrivableVehicle = GetComponentInParent<DrivableVehicle>(true);
    rootObject = rootDrivableVehicle ? rootDrivableVehicle->gameObject() : nullptr;
}

DrivableVehicle* VehicleStatus::RootVehicle() const {
    return rootDrivableVehicle.get();
}

void VehicleStatus::OnEnable() {
    FindRoot();
    if (engine::GameObject* root = rootObject.get(); root != nullptr && PoolManager::Exists()) {
        // The callback holds a Ptr instead of this, so it does nothing if the component is gone by
        // the time the root is returned.
        engine::Ptr<VehicleStatus> self = this;
        PoolManager::Instance().AddBeforeReturnEvent(root, [self](engine::GameObject*) {
            if (VehicleStatus* status = self.get()) {
                status->OnRootReturned();
            }
        });
    }
}

// Health is set up before UpdateSmokeState, which works from it. Stopping the routines ends
// Burning, which has no end of its own.
void VehicleStatus::OnRootReturned() {
    Dead = false;
    burned = false;
    StopAllRoutines();
    Health->Setup();
    EntityManager::Instance().Register(this, this);
    UpdateSmokeState();
}

void VehicleStatus::Start() {
    Initialization(false, true);
}

void VehicleStatus::Initialization(bool setUpHealth, bool /*registerIManager*/) {
    // The base class gets true whatever the caller passed as second argument.
    HitEntity::Initialization(setUpHealth, true);
    if (setUpHealth) {
        Health->Current = Health->Max;
        UpdateSmokeState();
    }
    Dead = false;
    if (!MainCollider) {
        MainCollider = GetComponent<engine::Collider>();
    }
    isTransformerCar = GetComponent<CarTransformer>() != nullptr;
}

float VehicleStatus::HealthProcent() const {
    // A maximum of zero or less counts as no health and keeps the division out.
    if (Health->Max <= 0.0f) {
        return 0.0f;
    }
    // Rounding happens before the rates are compared, which shifts their limits: 26 of 100 gives
    // 0.3 and Medium, while 25 gives 2.5, rounded to 2, so 0.2, which is not above the 0.2 rate
    // and means Critical.
    return std::nearbyint(Health->Current * 10.0f / Health->Max) / 10.0f;
}

VehicleStatus::SmokeState VehicleStatus::CalculateSmokeState(float currentHpProcent) const {
    // The rates run from high to low, so the first one passed is the closest: 0.6 fails 0.7,
    // passes 0.5 and gives Low.
    for (const auto& [threshold, state] : SmokeRates) {
        if (threshold < currentHpProcent) {
            return state;
        }
    }
    return currentSmokeState;
}

engine::GameObject* VehicleStatus::GetCurrentSmoke(SmokeState state) const {
    for (const Smoke& smoke : CarSmokes) {
        if (smoke.SmokeState == state) {
            return smoke.SmokeParticle.get();
        }
    }
    return nullptr;
}

void VehicleStatus::UpdateSmokeState() {
    engine::GameObject* point = SmokePoint.get();
    if (point == nullptr) {
        return;
    }
    const SmokeState next = CalculateSmokeState(HealthProcent());
    // While the state holds nothing is touched, so repeated hits do not restart the particles.
    if (next == currentSmokeState) {
        return;
    }
    currentSmokeState = next;
    // The old particles are stopped and forgotten before their object goes back to the pool, which
    // may hand it out again.
    for (const auto& particles : currentSmokeParticleSystems) {
        if (particles) {
            particles->Stop();
        }
    }
    currentSmokeParticleSystems.clear();
    if (engine::GameObject* old = currentSmoke.get()) {
        PoolManager::Instance().ReturnToPool(old);
    }
    currentSmoke = nullptr;
    engine::GameObject* smokeTemplate = GetCurrentSmoke(next);
    if (smokeTemplate == nullptr) {
        return;
    }
    engine::GameObject* smoke = PoolManager::Instance().GetFromPool(smokeTemplate);
    if (smoke == nullptr) {
        return;
    }
    // The local pose is reset because a pooled smoke can still carry the one from its last use.
    smoke->transform()->SetParent(point->transform(), false);
    smoke->transform()->SetLocalPosition(Vector3::zero);
    smoke->transform()->SetLocalRotation(engine::Quaternion::identity);
    currentSmoke = smoke;
    for (engine::ParticleSystem* particles :
         smoke->GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->Play();
        currentSmokeParticleSystems.emplace_back(particles);
    }
}

void VehicleStatus::OnHit(DamageType damageType, HitEntity* owner, float damage,
                          const Vector3& hitPos, const Vector3& hitVector, float defenceReduction) {
    FindRoot();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    Player* player = interactions != nullptr ? interactions->Player() : nullptr;
    // The player's own vehicle: the hit goes to the player in place of the base class, and the
    // return comes before WorsenRelations. Smoke and fire still follow from this Health, except
    // for a transformer player.
    if (player != nullptr && interactions->inVehicle && rootDrivableVehicle &&
        interactions->LastDrivableVehicle.get() == rootDrivableVehicle.get()) {
        player->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        if (player->IsTransformer) {
            return;
        }
        UpdateSmokeState();
        if (currentSmokeState == SmokeState::Critical) {
            IgniteCar();
        }
        return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
    UpdateSmokeState();
    if (currentSmokeState == SmokeState::Critical) {
        IgniteCar();
    }
    // Burning passes no owner, so fire damage does not worsen relations.
    if (AsPlayer(owner) != nullptr) {
        WorsenRelations();
    }
}

void VehicleStatus::SpecifficEffect(const Vector3& hitPos) {
    SparksHitEffect::EmitAt(hitPos);
}

HitEntity* VehicleStatus::GetVehicleDriver() const {
    const DrivableVehicle* vehicle = rootDrivableVehicle.get();
    if (vehicle == nullptr) {
        // A const method cannot call FindRoot, so without a cached vehicle the parents are
        // searched for this call alone.
        vehicle = GetComponentInParent<DrivableVehicle>();
    }
    return vehicle != nullptr ? vehicle->CurrentDriver.get() : nullptr;
}

void VehicleStatus::SwitchEngine(bool on) {
    engine::GameObject* root = rootObject.get();
    VehicleController* controller =
        root != nullptr ? root->GetComponentInChildren<VehicleController>() : nullptr;
    if (controller == nullptr) {
        return;
    }
    if (on) {
        controller->EnableEngine();
    } else {
        controller->DisableEngine();
    }
}

void VehicleStatus::IgniteCar() {
    // Burning's own hits come back here through OnHit while the state is critical; burned keeps
    // them from starting a second fire.
    if (!gameObject()->activeInHierarchy() || burned) {
        return;
    }
    // Set before the routine starts, because its first hit can lead straight back into this
    // method.
    burned = true;
    FindRoot();
    SwitchEngine(false);
    StartRoutine(Burning());
}

engine::Routine VehicleStatus::Burning() {
    // The loop ends only from outside, when Repair or OnRootReturned stops the routines. The hit
    // comes before the wait, so hits at 0, 1 and 2 seconds pass 30 damage to OnHit.
    while (true) {
        OnHit(DamageType::Instant, nullptr, BurnDamage, transform()->position(), transform()->up(),
              0.0f);
        co_await engine::WaitForSeconds(1.0f);
    }
}

void VehicleStatus::Repair(float amount) {
    Health->Change(amount);
    UpdateSmokeState();
    // Any amount puts the fire out, however little health it restores. Clearing burned lets a
    // later critical hit light the vehicle again.
    if (burned) {
        SwitchEngine(true);
        StopAllRoutines();
        burned = false;
    }
}

void VehicleStatus::WorsenRelations() {
    // An empty vehicle has nobody to offend, so hitting it changes nothing here.
    if (HitEntity* driver = GetVehicleDriver()) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
            factions->PlayerAttackHuman(driver);
        }
    }
}

void VehicleStatus::SetCameraIgnoreCollision() {
    using Game::Character::Collision::IgnoreCollision;
    // The markers are listed so that RemoveCameraIgnoreCollision can destroy exactly the ones
    // added here.
    ignoreCollisionsInstance.emplace_back(gameObject()->AddComponent<IgnoreCollision>());
    for (const auto& collider : AdditionalColliders) {
        if (collider) {
            ignoreCollisionsInstance.emplace_back(
                collider->gameObject()->AddComponent<IgnoreCollision>());
        }
    }
    FindRoot();
    if (engine::GameObject* root = rootObject.get(); root != nullptr && PoolManager::Exists()) {
        engine::Ptr<VehicleStatus> self = this;
        // Pooling the vehicle takes the markers off as well, so the next use of the same object
        // does not start with them.
        PoolManager::Instance().AddBeforeReturnEvent(root, [self](engine::GameObject*) {
            if (VehicleStatus* status = self.get()) {
                status->RemoveCameraIgnoreCollision();
            }
        });
    }
}

void VehicleStatus::RemoveCameraIgnoreCollision() {
    for (const auto& marker : ignoreCollisionsInstance) {
        if (marker) {
            engine::Object::Destroy(marker.get());
        }
    }
    ignoreCollisionsInstance.clear();
}

void VehicleStatus::OnDie() {
    // Only a kill by a player is counted, under the weapon held at the moment of death: its enum
    // name followed by "WeaponCarsKills". Without statistics or a weapon the death goes on
    // uncounted.
    if (Player* killer = AsPlayer(LastHitOwner.get())) {
        StatisticsManager* statistics = StatisticsManager::Instance();
        ::WeaponController* weapons = killer->WeaponController();
        const Weapon* weapon = weapons != nullptr ? weapons->currentWeapon.get() : nullptr;
        if (statistics != nullptr && weapon != nullptr) {
            statistics->AddOneStatisticsValue(
                std::string(engine::EnumName(weapon->WeaponNameInList)) + "WeaponCarsKills");
        }
    }
    OnDieAction(false);
}

void VehicleStatus::OnDieAction(bool notDie) {
    // A vehicle already Dead does not leave a second wreck and blast.
    if (notDie || Dead) {
        return;
    }
    FindRoot();
    // The driver dies while still seated, before DeInitOnExplosion calls GetOut. The last attacker
    // is copied over first, so the driver's death is put down to whoever destroyed the vehicle.
    if (HitEntity* driver = GetVehicleDriver()) {
        driver->LastHitOwner = LastHitOwner;
        if (AsPlayer(LastHitOwner.get()) != nullptr) {
            if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
                factions->CommitedACrime();
            }
        }
        driver->Die(LastHitOwner.get());
    }
    HitEntity::OnDie();
    engine::GameObject* wreckTemplate = DestroyReplace.get();
    engine::GameObject* blastTemplate = Explosion.get();
    engine::GameObject* root = rootObject.get();
    // Without both templates and a root the death stops here, with no wreck, no blast and no
    // DeInitOnExplosion.
    if (wreckTemplate == nullptr || blastTemplate == nullptr || root == nullptr) {
        return;
    }
    // The pose is read while the root is still in place; DeInitOnExplosion pools it at the end.
    const Vector3 position = root->transform()->position();
    const engine::Quaternion rotation = root->transform()->rotation();
    PoolManager& pool = PoolManager::Instance();
    engine::GameObject* wreck = pool.GetFromPool(wreckTemplate, position + DestroyOffset, rotation);
    if (wreck != nullptr) {
        if (auto* body = wreck->GetComponent<engine::Rigidbody>()) {
            // Three pushes: up along the wreck's own axis, along the last hit in proportion to its
            // damage, and a random spin of up to DeadVelocity either way about each axis, so
            // wrecks do not all tumble alike.
            body->AddForce(wreck->transform()->up() * DeadVelocity);
            body->AddForce(LastHitVector * LastDamage);
            body->AddTorque({engine::Random::Range(-DeadVelocity, DeadVelocity),
                             engine::Random::Range(-DeadVelocity, DeadVelocity),
                             engine::Random::Range(-DeadVelocity, DeadVelocity)});
        }
        destroyedObject = wreck;
        // A DestroyedCar sees to its own removal; any other wreck is sent back by the pool after
        // the same delay.
        if (auto* destroyed = wreck->GetComponent<DestroyedCar>()) {
            destroyed->Init();
            destroyed->DeInitWithDelay(ReplacementDestroyTime);
        } else {
            pool.ReturnToPoolWithDelay(wreck, ReplacementDestroyTime);
        }
    }
    // The blast is made even when the pool gave no wreck; the first entry of the list is then
    // null.
    if (auto* blast =
            pool.GetFromPool<::Explosion>(blastTemplate, position, engine::Quaternion::identity)) {
        blast->Init(LastHitOwner.get(), {wreck, gameObject()});
    }
    DeInitOnExplosion();
}

void VehicleStatus::DeInitOnExplosion() {
    if (isTransformerCar) {
        if (TrafficManager* traffic = TrafficManager::InstanceOrNull()) {
            traffic->FreeTransformerVehicleSlot();
        }
    }
    FindRoot();
    engine::GameObject* root = rootObject.get();
    if (DrivableVehicle* vehicle = rootDrivableVehicle.get()) {
        vehicle->GetOut();
        vehicle->DeInit();
    }
    if (root == nullptr) {
        return;
    }
    PoolManager& pool = PoolManager::Instance();
    // The separately pooled piece and the smoke go back before the root; left beneath it, they
    // would go into the pool along with it.
    if (auto* piece = root->GetComponentInChildren<VehicleSpecific>()) {
        pool.ReturnToPool(piece->gameObject());
    }
    if (engine::GameObject* smoke = currentSmoke.get()) {
        pool.ReturnToPool(smoke);
    }
    currentSmoke = nullptr;
    // A player still under the root is detached before the root is pooled, or they would vanish
    // with it. The vector left is one unit long, so the body lands one unit to the vehicle's left,
    // and the ragdoll parts are pushed the same way.
    if (Player* player = root->GetComponentInChildren<Player>()) {
        engine::Transform* body = player->transform();
        const Vector3 left = -root->transform()->right();
        body->SetParent(nullptr, true);
        body->SetPosition(body->position() + left);
        player->Die();
        if (!player->IsTransformer) {
            if (engine::GameObject* ragdoll = player->CurrentRagdoll()) {
                for (engine::Rigidbody* part :
                     ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
                    part->AddForce(left * CorpseVelocityPower);
                }
            }
        }
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            interactions->ResetGetInOutButtons();
        }
    }
    // Comes last, since the steps above still reach the player and the parts through the root.
    pool.ReturnToPool(root);
}
