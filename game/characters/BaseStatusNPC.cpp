/*
 * Turns hits, collisions and fast movement of an NPC into damage, knock-downs and death. A
 * collision is scaled to an impact and goes through OnHit, which alarms the neighbourhood before
 * the shared health code runs. Apart from that, FixedUpdate drives a slow speed check that ends in
 * the same OnCollisionSpecific hook, with a null collision. Awake has to come before FixedUpdate
 * because it creates the slow update.
 */
#include "game/characters/BaseStatusNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/Transformer.h"
#include "game/characters/VehicleStatus.h"
#include "game/core/GameManager.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/EntityManager.h"
#include "game/quests/PickUpManager.h"

namespace {

engine::Vector3 Horizontal(const engine::Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// The driver of the vehicle the collider belongs to, when it is one.
Game::Character::CharacterController::HitEntity* DriverOf(const engine::Collider* collider) {
    // Searches the parents first and then the children, as the collider may sit below or above the
    // status. Null means no vehicle or no driver.
    if (collider == nullptr) {
        return nullptr;
    }
    const engine::GameObject* object = collider->gameObject();
    const auto* status = object->GetComponentInParent<VehicleStatus>();
    if (status == nullptr) {
        status = object->GetComponentInChildren<VehicleStatus>();
    }
    return status != nullptr ? status->GetVehicleDriver() : nullptr;
}

} // namespace

// The slow update is left out because its lambda captures the source's this; a copied one would
// check the speed of the wrong NPC.
BaseStatusNPC::BaseStatusNPC(const BaseStatusNPC& other)
    : HitEntity(other), IInitable(other), BaseNPC(other.BaseNPC),
      canDropEnergy(other.canDropEnergy), isTransformer(other.isTransformer) {}

void BaseStatusNPC::Awake() {
    HitEntity::Awake();
    slowUpdateProc.emplace([this] { SpeedCheck(); }, 1.0f);
    if (!BaseNPC) {
        BaseNPC = GetComponent<::BaseNPC>();
    }
    // Links the root back to this status, but keeps a link that is already set.
    if (::BaseNPC* root = BaseNPC.get(); root != nullptr && !root->StatusNpc) {
        root->StatusNpc = this;
    }
    isTransformer = GetComponent<::Transformer>() != nullptr;
    // The layer number is static, so the NPCs share one lookup.
    if (bigDynamicLayerNumber == -1) {
        bigDynamicLayerNumber = engine::LayerMask::NameToLayer("BigDynamic");
    }
    lastPosition = transform()->position();
}

// Restarts the measurement, so that the jump from the old place to a new spawn point is not taken
// for speed.
void BaseStatusNPC::OnEnable() {
    lastPosition = transform()->position();
    checkSpeedTimer = CheckSpeedTime;
}

void BaseStatusNPC::FixedUpdate() {
    slowUpdateProc->ProceedOnFixedUpdate();
}

void BaseStatusNPC::Init() {
    Initialization(true, true);
}

void BaseStatusNPC::OnStatusAlarm(HitEntity* disturber) {
    if (::BaseNPC* root = BaseNPC.get()) {
        root->OnAlarm(disturber);
    }
}

void BaseStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage,
                          const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                          float defenceReduction) {
    // The alarm goes first, while the position is still that of the hit and a killing blow has not
    // yet sent the body to its pool. Damage without an owner alarms nobody here.
    if (owner != nullptr) {
        EntityManager::Instance().OverallAlarm(owner, this, transform()->position(),
                                               AlarmShoutRange);
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void BaseStatusNPC::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.contactCount() == 0) {
        return;
    }
    const engine::ContactPoint contact = collision.GetContact(0);
    const engine::Vector3 relative = collision.relativeVelocity();
    // Only speed along the contact normal counts. A value of 4 stays under the threshold of 10,
    // but against a BigDynamic object it becomes 12 and hurts; if the direction test below also
    // holds, it becomes 24.
    float impact = engine::Vector3::Dot(relative, contact.normal);
    const engine::Collider* other = collision.collider();
    if (other != nullptr && other->gameObject()->layer() == bigDynamicLayerNumber) {
        impact *= OnBigDynamicCollisionForceCounter;
    }
    if (engine::Vector3::Dot(transform()->forward(), relative.normalized()) > 0.2f) {
        impact *= OnBackCollisionRelativeForceCouter;
    }
    // Only an impact hurts: a separating contact (negative impact) must never heal the NPC.
    if (impact < OnCollisionKnockingTreshold) {
        return;
    }
    // Without a driver the owner is null, and the damage still applies.
    OnHit(DamageType::Collision, DriverOf(other), impact * OnCollisionDamageCounter, contact.point,
          contact.normal.normalized(), 0.0f);
    // A killing blow already left a corpse: no knock-down for the dead.
    if (!Dead) {
        OnCollisionSpecific(&collision);
    }
}

void BaseStatusNPC::OnCollisionSpecific(const engine::Collision*) {}

void BaseStatusNPC::SpeedCheck() {
    const float elapsed = slowUpdateProc->DeltaTime();
    const engine::Vector3 position = transform()->position();
    // Height is left out, so a purely vertical drop measures 0.
    const float distance = (Horizontal(position) - Horizontal(lastPosition)).magnitude();
    lastPosition = position;
    // The position above is refreshed even during this grace time, so the first real check covers
    // a single step. With steps of 1 second, two checks only count down and the third measures.
    if (checkSpeedTimer > 0.0f) {
        checkSpeedTimer -= elapsed;
        return;
    }
    // Moving 9 units in 1 second exceeds the limit of 8 and knocks the body down. The test for
    // zero elapsed time guards the division.
    if (elapsed > 0.0f && distance / elapsed > MinVelocityToFall) {
        OnCollisionSpecific(nullptr);
    }
}

void BaseStatusNPC::DropPickup() {
    PickUpManager* pickups = PickUpManager::Instance();
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const Game::Character::CharacterController::Player* player =
        interactions != nullptr ? interactions->Player() : nullptr;
    if (pickups == nullptr || player == nullptr) {
        return;
    }
    const GameManager* game = GameManager::Instance();
    const bool transformersGame = game != nullptr && game->IsTransformersGame;
    const engine::Vector3 at = transform()->position() + transform()->right();
    // With a maximum of 100, a player above 25 health gets energy or money, and at 25 or below
    // only a chance of a health pack. In a transformers game an NPC that is no transformer drops
    // nothing for a healthy player.
    if (player->Health->Current > player->Health->Max * MinPlayerHealthProcentForHealthPack) {
        if (isTransformer && transformersGame) {
            pickups->GenerateEnergyOnPoint(at);
        } else if (!transformersGame) {
            pickups->GenerateMoneyOnPoint(at);
        }
        return;
    }
    if (engine::Random::Range(0, 11) <= 3) {
        pickups->GenerateHealthPackOnPoint(at, PickUpManager::HealthPackType::Random);
    }
}

// The drop reads the body's position, so it has to happen before the return to the pool.
void BaseStatusNPC::DieAndReturn() {
    HitEntity::OnDie();
    DropPickup();
    PoolManager::Instance().ReturnToPool(static_cast<engine::Component*>(this));
}

void BaseStatusNPC::OnDie() {
    // Keeps a body that is already dead from dropping a second pick-up or being returned twice.
    if (Dead) {
        return;
    }
    DieAndReturn();
}
