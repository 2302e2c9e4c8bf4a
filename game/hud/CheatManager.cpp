/*
 * Carries out the actions of the cheat buttons on the game's managers and the player. The handlers
 * look up what they need when pressed and do nothing if it is missing, so they can be called in
 * scenes that lack some of it. Those that act on the player's body go through CurrentPlayer, which
 * refreshes the cached pointer first.
 */
#include "game/hud/CheatManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Application.h"
#include "game/characters/LevelManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/city/MiniMap.h"
#include "game/core/GameManager.h"
#include "game/quests/BaseTask.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/Qwest.h"

namespace Game::Character::Cheats {

using CharacterController::Player;

void CheatManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("AddExperience", &CheatManager::AddExperience);
    table.Add("AddHealth", &CheatManager::AddHealth);
    table.Add("ResetStamina", &CheatManager::ResetStamina);
    table.Add("AddMoney", &CheatManager::AddMoney);
    table.Add("AddGems", &CheatManager::AddGems);
    table.Add("GetWeapon", &CheatManager::GetWeapon);
    table.Add("CompleteTask", &CheatManager::CompleteTask);
    table.Add("Teleport", &CheatManager::Teleport);
}

void CheatManager::Awake() {
    if (cheatPanel) {
        cheatPanel->SetActive(engine::Application::isDevelopmentBuild());
    }
}

void CheatManager::Start() {
    if (PlayerManager* players = PlayerManager::Instance()) {
        player = players->Player;
    }
    miniMap = MiniMap::Instance();
}

// Prefers the manager's player and caches it. Without a manager, or with no player in it, the last
// known one is returned; that may be null, so callers must check.
Player* CheatManager::CurrentPlayer() {
    if (PlayerManager* players = PlayerManager::Instance(); players != nullptr && players->Player) {
        player = players->Player;
    }
    return player.get();
}

void CheatManager::AddExperience() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->AddExperience(expForAdd, false);
    }
}

void CheatManager::AddHealth() {
    if (Player* body = CurrentPlayer()) {
        // Nothing in this class clears the flag again, so a second press changes nothing.
        body->Immortal = true;
    }
}

void CheatManager::ResetStamina() {
    if (Player* body = CurrentPlayer()) {
        body->stats.stamina.Setup();
    }
}

void CheatManager::AddMoney() {
    // Changed by the amount, so that a purse near its cap clamps instead of overflowing.
    if (PlayerInfoManager* values = PlayerInfoManager::Instance()) {
        values->ChangeInfoValue(PlayerInfoType::Money, moneyForAdd, false);
    }
}

// Has the same effect as the money button: moneyForAdd is added.
void CheatManager::GetWeapon() {
    AddMoney();
}

void CheatManager::AddGems() {
    if (PlayerInfoManager* values = PlayerInfoManager::Instance()) {
        values->ChangeInfoValue(PlayerInfoType::Gems, GemsForAdd, false);
    }
}

void CheatManager::CompleteTask() {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    const auto marked = hub != nullptr ? hub->MarkedQwest : nullptr;
    // A missing event manager and a missing marked quest both end here; the message appears only
    // with debug output on.
    if (!marked) {
        if (GameManager::ShowDebugs) {
            engine::Log::Info("no marked qwest");
        }
        return;
    }
    if (GlobalComponent::Qwest::BaseTask* task = marked->GetCurrentTask()) {
        // NextTask is a weak link. The locked pointer stays in a local so the task lives through
        // the call; if there is no next task, MoveToTask gets null.
        const auto next = task->NextTask.lock();
        marked->MoveToTask(next.get());
    }
}

void CheatManager::Teleport() {
    // The map may not have existed yet when Start ran, so it is looked up once more.
    if (!miniMap) {
        miniMap = MiniMap::Instance();
    }
    Player* body = CurrentPlayer();
    if (body == nullptr || !miniMap || !miniMap->UserMark) {
        engine::Log::Warning("Teleport: no player or no user mark, nothing moved");
        return;
    }
    // A mark at height 5 gives a ray from 1005. Starting that high puts it above the buildings, so
    // the first hit is the topmost surface, for example a roof and not the street under it.
    const engine::Vector3 origin =
        miniMap->UserMark->transform()->position() + engine::Vector3::up * TeleportRayHeight;
    engine::RaycastHit hit;
    // The player is moved only once a hit is known; placing him at the mark itself could leave him
    // with no ground below.
    if (!engine::Physics::Raycast(origin, engine::Vector3::down, hit)) {
        engine::Log::Warning("Teleport: nothing below the user mark, the player stays");
        return;
    }
    body->transform()->SetPosition(hit.point);
}

} // namespace Game::Character::Cheats
