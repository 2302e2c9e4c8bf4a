/*
 * Takes a boss from the pool when enabled and returns it when disabled. OnEnable runs Spawn, which
 * passes the new object to Adopt for its bar, controller and target, then registers OnBossReturned
 * with the pool. That callback ties the two halves together: it stamps lostControllTime after a
 * kill, and the next OnEnable measures RespawnTime from that stamp. Awake and OnEnable both check
 * awaked, so whichever comes first does the setup.
 */
#include "game/missions/BossRespawner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/characters/CharacterStatDisplay.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/core/PoolManager.h"
#include "game/npc/BaseNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/SmartHumanoidController.h"

namespace Game::GlobalComponent {

void BossRespawner::Awake() {
    if (!awaked) {
        Prepare();
    }
}

void BossRespawner::Prepare() {
    awaked = true;
    // The editor's placeholder model; a spot built without one has nothing to remove.
    if (transform()->childCount() > 0) {
        engine::Object::Destroy(transform()->GetChild(0)->gameObject());
    }
    // Back-dated by a full delay so that the first check in OnEnable passes: at time 5 with
    // RespawnTime 60 this stores -55, and 5 - (-55) gives the 60 required.
    lostControllTime = engine::Time::time() - RespawnTime;
    ShowBar(false);
}

void BossRespawner::OnEnable() {
    if (!awaked) {
        Prepare();
    }
    // Has to follow Prepare, which hides the bar.
    ShowBar(true);
    if (!controlledObject && ObjectPrefab &&
        engine::Time::time() - lostControllTime >= RespawnTime) {
        Spawn();
    }
    if (engine::GameObject* boss = controlledObject.get()) {
        // The boss becomes a sibling of this spot, not its child.
        boss->transform()->SetParent(transform()->parent());
        boss->SetActive(true);
    }
}

void BossRespawner::OnDisable() {
    ShowBar(false);
    if (engine::GameObject* boss = controlledObject.get();
        boss != nullptr && PoolManager::Exists()) {
        // The return runs OnBossReturned, which notes a kill.
        PoolManager::Instance().ReturnToPool(boss);
    }
    // Cleared after the return, since OnBossReturned compares the boss with controlledObject and
    // reads controlledHitEntity; emptied earlier, a kill would go unrecorded.
    controlledObject = nullptr;
    controlledHitEntity = nullptr;
}

void BossRespawner::Spawn() {
    if (!PoolManager::Exists()) {
        return;
    }
    PoolManager& pools = PoolManager::Instance();
    engine::GameObject* boss =
        pools.GetFromPool(ObjectPrefab.get(), transform()->position(), transform()->rotation());
    if (boss == nullptr) {
        return;
    }
    controlledObject = boss;
    Adopt(*boss);
    pools.AddBeforeReturnEvent(boss, this, &BossRespawner::OnBossReturned);
}

void BossRespawner::Adopt(engine::GameObject& boss) {
    HitEntity* entity = boss.GetComponentInChildren<HitEntity>(true);
    controlledHitEntity = entity;
    if (entity != nullptr && BossHPBar) {
        if (auto* display =
                BossHPBar->GetComponentInChildren<Character::Stats::CharacterStatDisplay>(true)) {
            entity->Health->StatDisplay = display;
            // Both arguments are Max, so the bar starts out full.
            display->Setup(entity->Health->Max, entity->Health->Max);
        }
    }
    auto* npc = boss.GetComponent<BaseNPC>();
    if (npc == nullptr) {
        return;
    }
    npc->QuietControllerType = BaseNPC::NPCControllerType::Simple;
    // The cast gives null when the controller handed back is of another type; the boss then stays
    // out without the settings below.
    auto* brain = dynamic_cast<SmartHumanoidController*>(
        npc->ChangeController(BaseNPC::NPCControllerType::Smart));
    if (brain == nullptr) {
        return;
    }
    brain->InitBackToDummyLogic();
    brain->IsFCKingManiac = SpawnManiacNpc;
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        brain->AddPersonalTarget(interactions->Player());
    }
}

void BossRespawner::OnBossReturned(engine::GameObject* boss) {
    // Ignores a return of any object other than the boss held now, so it can't wipe the current
    // one's state.
    if (boss == nullptr || controlledObject.get() != boss) {
        return;
    }
    // Only a kill delays the next boss; one put away unharmed may come back at once.
    if (const HitEntity* entity = controlledHitEntity.get();
        entity != nullptr && EntityManager::Instance().EntityWasKilled(entity)) {
        // A kill noted at 100 with RespawnTime 60 holds back spawning until 160.
        lostControllTime = engine::Time::time();
    }
    controlledObject = nullptr;
    controlledHitEntity = nullptr;
}

void BossRespawner::ShowBar(bool shown) {
    if (engine::GameObject* bar = BossHPBar.get()) {
        bar->SetActive(shown);
    }
}

} // namespace Game::GlobalComponent
