/*
 * Keeps one pooled object at this spot. Enabling it runs Respawn, which prepares the spot once,
 * takes an object from the pool when none is held and the respawn time is over, and then places
 * and activates whatever is held. A callback on the object's return to the pool lets go of it and
 * restarts the time only if it was killed or picked up.
 */
#include "game/city/ObjectRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/CollectionPickup.h"
#include "game/quests/PickUp.h"
#include "game/quests/PickUpManager.h"

namespace Game::GlobalComponent {

void ObjectRespawner::InstallEntityOf(EntityOf of) {
    entityOf = std::move(of);
}

void ObjectRespawner::OnEnable() {
    Respawn();
}

void ObjectRespawner::Prepare() {
    awaked = true;
    // The editor's placeholder model.
    if (transform()->childCount() > 0) {
        engine::Object::Destroy(transform()->GetChild(0)->gameObject());
    }
    // Dating the loss back by RespawnTime lets the first spawn pass at once: at time 100 with 30
    // to wait it becomes 70, and 100 - 70 >= 30 holds.
    lostControllTime = engine::Time::time() - RespawnTime;
    // A prefab holding a collection pickup overrides the authored type.
    if (const engine::GameObject* prefab = ObjectPrefab.get();
        prefab != nullptr && prefab->GetComponentInChildren<CollectionPickup>(true) != nullptr) {
        ObjectType = RespawnedObjectType::CollectionItem;
    }
    if (DebugVal) {
        engine::Log::Info(std::string("isTaken = ") + (isTaken ? "True" : "False"));
    }
}

// Fills only the output that fits the type; the other stays as the caller set it, null. The entity
// is also null while no look-up is installed.
void ObjectRespawner::Adopt(engine::GameObject& spawned, HitEntity*& entity, PickUp*& pickup) {
    if (ObjectType != RespawnedObjectType::Entity) {
        pickup = spawned.GetComponentInChildren<PickUp>(true);
        return;
    }
    entity = entityOf ? entityOf(spawned) : nullptr;
    if (auto* npc = spawned.GetComponent<BaseNPC>()) {
        npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
        BaseControllerNPC* brain = npc->ChangeController(
            SpawnGuardNpc ? BaseNPC::NPCControllerType::Smart : BaseNPC::NPCControllerType::Simple);
        if (auto* smart = dynamic_cast<SmartHumanoidController*>(brain)) {
            // Assigned both ways, so a pooled NPC does not keep the value from an earlier use.
            smart->IsFCKingManiac = SpawnManiacNpc || SpawnGuardNpc;
        }
    }
}

void ObjectRespawner::Respawn() {
    if (!awaked) {
        Prepare();
    }
    // With 60 to wait and a loss at 100, an enable at 130 spawns nothing and one at 170 does.
    if (!controlledObject && ObjectPrefab &&
        engine::Time::time() - lostControllTime >= RespawnTime) {
        // A collection item stays gone while isTaken is set.
        if (ObjectType == RespawnedObjectType::CollectionItem && isTaken) {
            return;
        }
        engine::GameObject* taken = PoolManager::Instance().GetFromPool(
            ObjectPrefab.get(), transform()->position(), transform()->rotation());
        if (taken != nullptr) {
            controlledObject = taken;
            HitEntity* entity = nullptr;
            PickUp* pickup = nullptr;
            Adopt(*taken, entity, pickup);
            const bool isEntity = ObjectType == RespawnedObjectType::Entity;
            engine::Ptr<ObjectRespawner> self = this;
            engine::Ptr<engine::GameObject> spawned = taken;
            // The callback can run after the spot is gone or holds another object, so it captures
            // checked pointers and compares before changing anything.
            PoolManager::Instance().AddBeforeReturnEvent(taken, [self, spawned, isEntity, entity,
                                                                 pickup](engine::GameObject*) {
                ObjectRespawner* spot = self.get();
                if (spot == nullptr || spot->controlledObject.get() != spawned.get()) {
                    return;
                }
                // Killed or taken starts the respawn time; anything else (no entity to
                // ask about, put away with its sector) comes back at the next enable.
                bool lost = false;
                if (isEntity) {
                    lost = entity != nullptr && EntityManager::Instance().EntityWasKilled(entity);
                } else if (const PickUpManager* pickups = PickUpManager::Instance()) {
                    lost = pickup != nullptr && pickups->PickupWasTaked(pickup);
                }
                if (lost) {
                    spot->lostControllTime = engine::Time::time();
                }
                spot->controlledObject = nullptr;
            });
        }
    }
    // This also runs for an object still held from before, so each enable reactivates it and
    // reports a collection item again.
    if (engine::GameObject* object = controlledObject.get()) {
        object->transform()->SetParent(transform()->parent());
        object->SetActive(true);
        if (ObjectType == RespawnedObjectType::CollectionItem) {
            if (CollectionPickUpsManager* collections = CollectionPickUpsManager::Instance()) {
                collections->OnPickupCreate(this, object);
            }
        }
    }
    if (DebugVal) {
        engine::Log::Info("controlledObject = " +
                          (controlledObject ? controlledObject->name() : std::string("null")));
        engine::Log::Info("respawner = " + name());
    }
}

} // namespace Game::GlobalComponent
