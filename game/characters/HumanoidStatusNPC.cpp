/*
 * Turns a humanoid NPC into a pooled ragdoll when it is knocked down or dies, and reports the
 * player's part in that to the statistics and the factions. Hits, drowning and collisions feed the
 * state inherited from the base class, and the ReplaceOnRagdoll overloads funnel into one full
 * swap that reads it. That swap poses the ragdoll from the NPC's model, hides the NPC object and
 * either attaches a waker or leaves the body for good. currentRagdoll marks a swap in progress and
 * blocks a second one until the pool's return event or DeInit clears it.
 */
#include "game/characters/HumanoidStatusNPC.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/characters/CharacterWaterSensor.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/RagdollDrowning.h"
#include "game/npc/RagdollWakeUper.h"
#include "game/ui/StatisticsManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"

#include <string>

namespace {

using Game::Character::CharacterController::Faction;

// The kill counters of the player's current weapon and of the victim's faction.
void CountPlayerKill(const Game::Character::CharacterController::Player& player, Faction victim) {
    StatisticsManager* statistics = StatisticsManager::Instance();
    if (statistics == nullptr) {
        return;
    }
    const ::WeaponController* holder = player.weaponController.get();
    const Weapon* weapon = holder != nullptr ? holder->currentWeapon.get() : nullptr;
    // With no holder or no weapon in hand, the kill is still counted, under None.
    const WeaponNameList name = weapon != nullptr ? weapon->WeaponNameInList : WeaponNameList::None;
    statistics->AddOneStatisticsValue(std::string(engine::EnumName(name)) + "WeaponHumanKills");
    statistics->AddOneStatisticsValue(std::string(engine::EnumName(victim)) + "FactionsKills");
}

} // namespace

// Only settings are copied. The water flag, ragdoll and waker are left out, so a copy does not lay
// claim to a ragdoll that belongs to its source.
HumanoidStatusNPC::HumanoidStatusNPC(const HumanoidStatusNPC& other)
    : BaseStatusNPC(other), WaterSensor(other.WaterSensor), Ragdollable(other.Ragdollable),
      Ragdoll(other.Ragdoll), RagdollDestroyTime(other.RagdollDestroyTime),
      RagdollWakeUper(other.RagdollWakeUper), IsTransformer(other.IsTransformer) {}

void HumanoidStatusNPC::Awake() {
    BaseStatusNPC::Awake();
    // -1 means the layer has not been found yet; CopyTransformRecurse needs the number before the
    // first swap.
    if (SmallDynamicLayerNumber == -1) {
        SmallDynamicLayerNumber = engine::LayerMask::NameToLayer("SmallDynamic");
    }
}

void HumanoidStatusNPC::Init() {
    BaseStatusNPC::Init();
    if (auto* sensor = WaterSensor.get()) {
        sensor->Init(this);
    }
    // A boss shows its health on the shared UI bar instead of its own display; if the UI or the
    // bar is absent, the existing display stays.
    if (Faction == Faction::Boss) {
        const UIGame* ui = UIGame::Instance();
        engine::GameObject* bar = ui != nullptr ? ui->BossHpBar.get() : nullptr;
        if (auto* display = bar != nullptr
                                ? bar->GetComponent<Game::Character::Stats::CharacterStatDisplay>()
                                : nullptr) {
            Health->StatDisplay = display;
            display->Setup(Health->Max, Health->Current);
        }
    }
}

void HumanoidStatusNPC::DeInit() {
    BaseStatusNPC::DeInit();
    // The object is reused, so state from this life must go: a stale water flag would make the
    // next ragdoll drown on land, and a stale ragdoll pointer would block the next swap.
    IsInWater = false;
    currentRagdoll = nullptr;
    currentWakeUper = nullptr;
}

void HumanoidStatusNPC::Drowning(float waterHeight, float counter) {
    // Raised before the hit, because a swap that follows from it checks this flag to decide
    // whether the ragdoll drowns.
    IsInWater = true;
    float damage = counter * DeductedHpForDrowning;
    if (Faction == Faction::Boss) {
        damage *= BossDrowningCounter;
    }
    OnHit(DamageType::Water, nullptr, damage, engine::Vector3::zero, engine::Vector3::zero, 0.0f);
    LastWaterHeight = waterHeight;
}

void HumanoidStatusNPC::OnHit(DamageType damageType, HitEntity* owner, float damage,
                              const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                              float defenceReduction) {
    // Reported by faction and before the base class handles the hit, whatever the damage amounts
    // to.
    if (owner != nullptr && owner->Faction == Faction::Player) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
            factions->PlayerAttackHuman(this);
        }
    }
    BaseStatusNPC::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void HumanoidStatusNPC::OnDie() {
    // Repeated calls after death stop here, so one kill is not counted or punished twice.
    if (Dead) {
        return;
    }
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const Game::Character::CharacterController::Player* player =
        interactions != nullptr ? interactions->Player() : nullptr;
    const HitEntity* attacker = LastHitOwner.get();
    // The statistics need the player in person, while the crime below needs only the Player
    // faction: a kill by an ally of that faction is a crime but adds nothing to the counters.
    if (player != nullptr && attacker == player) {
        CountPlayerKill(*player, Faction);
    }
    if (attacker != nullptr && attacker->Faction == Faction::Player) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
            factions->CommitedACrime();
        }
    }
    // A body still standing gets a ragdoll that cannot wake. One already knocked down keeps its
    // ragdoll, and only the waker is told to stop. Both happen before DieAndReturn, since the swap
    // reads this body's pose and last hit.
    if (!currentRagdoll) {
        ReplaceOnRagdoll(false);
    } else if (::RagdollWakeUper* wakeUper = currentWakeUper.get()) {
        wakeUper->DeInitRagdoll(true, false, false);
    }
    DieAndReturn();
}

void HumanoidStatusNPC::OnCollisionSpecific(const engine::Collision*) {
    if (Ragdollable) {
        ReplaceOnRagdoll(!Dead);
    }
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp) {
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector) {
    engine::GameObject* ragdoll = nullptr;
    ReplaceOnRagdoll(canWakeUp, ragdoll);
    // No ragdoll comes back when the swap was refused, for instance because one is already out;
    // the force is then dropped. Otherwise it pushes the hips alone, on top of the start velocity
    // given to the parts.
    engine::Transform* hips = ragdoll != nullptr ? ragdoll->transform()->Find(HipsPath) : nullptr;
    if (auto* body = hips != nullptr ? hips->GetComponent<engine::Rigidbody>() : nullptr) {
        body->AddForce(forceVector, engine::ForceMode::Impulse);
    }
}

void HumanoidStatusNPC::ReplaceOnRagdoll(float health, engine::GameObject*& initedRagdoll) {
    ReplaceOnRagdoll(health > 0.0f, initedRagdoll);
}

void HumanoidStatusNPC::ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initedRagdoll) {
    initedRagdoll = nullptr;
    if (!Ragdoll || currentRagdoll) {
        return;
    }
    engine::GameObject* prefab = Ragdoll.get();
    // Only a final death picks a ragdoll by damage type; a knock-down or a transformer keeps the
    // NPC's own prefab.
    if (!canWakeUp && !IsTransformer) {
        if (const PlayerDieManager* dieManager = PlayerDieManager::Instance()) {
            if (engine::GameObject* special = dieManager->GetSpecificRagdoll(LastDamageType)) {
                prefab = special;
            }
        }
    }
    PoolManager& pools = PoolManager::Instance();
    engine::GameObject* ragdoll = pools.GetFromPool(prefab);
    if (ragdoll == nullptr) {
        engine::Log::Error("Current ragdoll for object " + gameObject()->name() + " not inited!");
        return;
    }
    currentRagdoll = ragdoll;
    // The callback can outlive the NPC, so it holds a Ptr and checks it instead of capturing this.
    engine::Ptr<HumanoidStatusNPC> self = this;
    pools.AddBeforeReturnEvent(ragdoll, [self](engine::GameObject*) {
        if (HumanoidStatusNPC* npc = self.get()) {
            npc->currentRagdoll = nullptr;
            npc->currentWakeUper = nullptr;
        }
    });

    engine::Transform* t = transform();
    ragdoll->transform()->SetPositionAndRotation(t->position(), t->rotation());
    // The cap also overwrites LastDamage. It limits the start speed to VelocityTreshold /
    // VelocityReduction times the length of the hit vector, and must come before the copy below,
    // which hands that velocity to each matched part.
    LastDamage = std::min(LastDamage, VelocityTreshold);
    ragdollStartVelocity = LastHitVector * (LastDamage / VelocityReduction);

    // Kept inactive while its parts are moved, so that physics does not act on a half-posed body.
    ragdoll->SetActive(false);
    const ::BaseNPC* root = BaseNPC.get();
    if (const engine::GameObject* model = root != nullptr ? root->RootModel.get() : nullptr) {
        CopyTransformRecurse(model->transform(), ragdoll->transform());
    }
    ragdoll->SetActive(true);
    ragdoll->transform()->SetParent(nullptr, true);
    initedRagdoll = ragdoll;
    gameObject()->SetActive(false);
    // The body stands where it fell when it gets up, not still sliding with the blow.
    if (auto* own = GetComponent<engine::Rigidbody>()) {
        own->SetVelocity(engine::Vector3::zero);
    }

    engine::Transform* hips = ragdoll->transform()->Find(HipsPath);
    // The component is added for this use only and destroyed on return; otherwise the pooled
    // ragdoll would carry it to its next user.
    if (IsInWater && hips != nullptr) {
        auto* drowning = ragdoll->AddComponent<RagdollDrowning>();
        drowning->Init(hips, LastWaterHeight);
        engine::Ptr<RagdollDrowning> added = drowning;
        pools.AddBeforeReturnEvent(ragdoll, [added](engine::GameObject*) {
            if (RagdollDrowning* d = added.get()) {
                engine::Object::Destroy(d);
            }
        });
    }

    if (canWakeUp && RagdollWakeUper) {
        // The search includes inactive children, so a waker left on a reused ragdoll is taken
        // again before another is drawn from the pool.
        auto* wakeUper = ragdoll->GetComponentInChildren<::RagdollWakeUper>(true);
        if (wakeUper == nullptr) {
            wakeUper = pools.GetFromPool<::RagdollWakeUper>(RagdollWakeUper.get());
            wakeUper->transform()->SetParent(hips != nullptr ? hips : ragdoll->transform(), false);
            wakeUper->transform()->SetLocalPosition(engine::Vector3::zero);
            wakeUper->transform()->SetLocalRotation(engine::Quaternion::identity);
        }
        currentWakeUper = wakeUper;
        wakeUper->Init(gameObject(), Health->Max, Health->Current, Defence, Faction);
        // A ragdoll that can wake skips the timed return below, which would take the body away
        // before it got up.
        return;
    }
    ::RagdollWakeUper::SetupRagdollMark(hips != nullptr ? hips->gameObject() : ragdoll);
    // Zero or less sets no timer here, and the ragdoll stays out.
    if (RagdollDestroyTime > 0.0f) {
        pools.ReturnToPoolWithDelay(ragdoll, RagdollDestroyTime);
    }
}

// Walks both hierarchies together, pairing children by name. The parent is placed first because
// moving it carries its children along. A ragdoll part with no namesake in the model is skipped
// with its whole subtree, keeping its local pose, layer and velocity; among equal names the first
// in the model wins.
void HumanoidStatusNPC::CopyTransformRecurse(engine::Transform* source, engine::Transform* target) {
    target->SetPositionAndRotation(source->position(), source->rotation());
    target->SetLocalScale(source->localScale());
    target->gameObject()->SetLayer(SmallDynamicLayerNumber);
    if (auto* body = target->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(ragdollStartVelocity);
    }
    for (int i = 0; i < target->childCount(); ++i) {
        engine::Transform* child = target->GetChild(i);
        for (int j = 0; j < source->childCount(); ++j) {
            engine::Transform* candidate = source->GetChild(j);
            if (candidate->name() == child->name()) {
                CopyTransformRecurse(candidate, child);
                break;
            }
        }
    }
}

engine::Transform* HumanoidStatusNPC::GetRagdollHips() const {
    const engine::GameObject* ragdoll = currentRagdoll.get();
    return ragdoll != nullptr ? ragdoll->transform()->Find(HipsPath) : nullptr;
}
