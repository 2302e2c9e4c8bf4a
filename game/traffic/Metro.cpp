/*
 * Puts a station in the manager's list at start and handles both ends of a ride. The trigger only
 * asks the manager to go in; the manager then calls EnterInMetro on its current station, and
 * ExitFromMetro on the station where the player comes out. Both go through PlayCutscene, whose
 * callbacks finish the move.
 */
#include "game/traffic/Metro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/traffic/MetroManager.h"
#include "game/traffic/MetroMarkForMiniMap.h"

namespace Game::GlobalComponent {

void Metro::Start() {
    if (!MetroMark) {
        MetroMark = GetComponentInChildren<MetroMarkForMiniMap>(true);
    }
    // A mark that already names a station keeps it.
    if (MetroMark && !MetroMark->MainMetro) {
        MetroMark->MainMetro = this;
    }
    if (!registered) {
        if (MetroManager* manager = MetroManager::InstanceOrNull()) {
            manager->RegisterMetro(this);
            registered = true;
        }
    }
}

void Metro::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) {
        return;
    }
    auto* body = other->GetComponentInParent<Character::CharacterController::Player>();
    if (body == nullptr || body->IsFlying()) {
        return;
    }
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions != nullptr && (interactions->inVehicle || interactions->IsDrivingAVehicle())) {
        return;
    }
    // MetroHight is negative, so the limit is 2: with the station at height 10, a player at 7.5
    // gives 2.5 and enters, one at 8 gives 2 and does not.
    const float below = transform()->position().y - body->transform()->position().y;
    if (below <= -MetroHight) {
        return;
    }
    if (MetroManager* manager = MetroManager::InstanceOrNull()) {
        manager->GetInMetro();
    }
}

void Metro::EnterInMetro(std::function<void()> callback) {
    MetroManager* manager = MetroManager::InstanceOrNull();
    if (manager == nullptr) {
        return;
    }
    manager->CurrentMetro = this;
    // A forced end skips the callback, so the panel never opens; clearing InMetro lets the player
    // enter again.
    auto forced = [] {
        if (MetroManager* metro = MetroManager::InstanceOrNull()) {
            metro->InMetro = false;
        }
    };
    PlayCutscene(MainEnterCutsceneManager.get(), std::move(callback), forced);
}

void Metro::PlayCutscene(engine::Component* cutscene, Callback callback, Callback forcedCallback) {
    // The callback is passed as a copy because it is still needed below when RunCutscene returns
    // false.
    if (cutscene != nullptr && RunCutscene &&
        RunCutscene(*cutscene, callback, std::move(forcedCallback))) {
        return;
    }
    if (callback) {
        callback();
    }
}

void Metro::ExitFromMetro() {
    MetroManager* manager = MetroManager::InstanceOrNull();
    if (manager == nullptr) {
        return;
    }
    manager->CurrentMetro = this;
    // The next ride needs a fresh choice, since TakeTheSubway refuses to start without a terminus.
    manager->TerminusMetro = nullptr;
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    Character::CharacterController::Player* body =
        interactions != nullptr ? interactions->Player() : nullptr;
    if (body != nullptr && EnterPoint) {
        body->transform()->SetPosition(EnterPoint->position());
        body->transform()->SetRotation(EnterPoint->rotation());
        if (body->rigidbody) {
            body->rigidbody->SetPosition(EnterPoint->position());
            body->rigidbody->SetRotation(EnterPoint->rotation());
        }
    }
    // One lambda serves the normal and the forced end. Until it runs InMetro stays true, so
    // GetInMetro turns the player away during the exit.
    auto leave = [] {
        if (MetroManager* metro = MetroManager::InstanceOrNull()) {
            metro->InMetro = false;
        }
    };
    PlayCutscene(MainExitCutsceneManager.get(), leave, leave);
}

} // namespace Game::GlobalComponent
