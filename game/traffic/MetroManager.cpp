/*
 * Carries a metro trip through three shared fields: CurrentMetro, TerminusMetro and InMetro. A
 * touched station becomes current and shows the button; the button or a station's trigger calls
 * GetInMetro, whose cutscene ends in AfterEntry and the open panel. From there TakeTheSubway comes
 * out at the terminus and ExitMetro at the current station. Both finish in Metro::ExitFromMetro,
 * which clears InMetro once its cutscene is over.
 */
#include "game/traffic/MetroManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/city/MiniMap.h"
#include "game/services/AdsManager.h"
#include "game/traffic/Metro.h"
#include "game/traffic/MetroPanel.h"
#include "game/ui/UIGame.h"

#include <cmath>
#include <stdexcept>

namespace Game::GlobalComponent {

MetroManager& MetroManager::Instance() {
    if (!instance) {
        throw std::runtime_error("Metro Manager not find");
    }
    return *instance;
}

void MetroManager::Awake() {
    instance = this;
    // The player's sensor sits below the metro: it hands over what it touches from here. It
    // asks for the manager each time, so a sensor without one never throws.
    Character::CharacterSensor::TouchWhileWalking = [](engine::Collider& other) {
        MetroManager* manager = InstanceOrNull();
        if (manager == nullptr) {
            return;
        }
        auto* metro = other.GetComponentInParent<Metro>();
        if (metro == nullptr) {
            return;
        }
        // A rider or driver cannot go down the stairs, so is not offered them.
        PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        if (interactions != nullptr &&
            (interactions->inVehicle || interactions->IsDrivingAVehicle())) {
            return;
        }
        manager->CurrentMetro = metro;
        if (manager->getInButton) {
            manager->getInButton->gameObject()->SetActive(true);
        }
    };
}

void MetroManager::OnDestroy() {
    // Only the manager that is set clears the pointer, so a late destruction of an older one
    // leaves its successor in place. The sensor's hook stays installed and then finds no manager.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void MetroManager::Start() {
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
        getInButton = interactions->GetInMetroButton;
        if (auto* body = interactions->Player()) {
            player = body->transform();
        }
    }
    if (getInButton && !buttonWired) {
        getInButton->onClick.AddListener(this, &MetroManager::GetInMetro);
        buttonWired = true;
    }
    slowUpdate.emplace([this] { SlowUpdate(); }, SlowUpdateProcTime);
}

void MetroManager::FixedUpdate() {
    if (slowUpdate) {
        slowUpdate->ProceedOnFixedUpdate();
    }
}

// Only hides the button; showing it is left to the touch hook. At a distance of 7.0 the button
// stays, at 7.1 it goes, though not before the next slow tick.
void MetroManager::SlowUpdate() {
    if (!getInButton) {
        return;
    }
    // The player may not have been there at Start, so the lookup is repeated until it succeeds.
    if (!player) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            if (auto* body = interactions->Player()) {
                player = body->transform();
            }
        }
    }
    // No station touched yet: nothing to offer.
    if (!CurrentMetro || !player ||
        engine::Vector3::Distance(player->position(), CurrentMetro->transform()->position()) >
            DistanceToDisableButton) {
        getInButton->gameObject()->SetActive(false);
    }
}

void MetroManager::RegisterMetro(Metro* metro) {
    for (const auto& known : Metros) {
        if (known.get() == metro) {
            return;
        }
    }
    Metros.emplace_back(metro);
}

void MetroManager::GetInMetro() {
    if (InMetro || !CurrentMetro) {
        return;
    }
    // With no cutscene to run, AfterEntry is called inside this line, before InMetro is set, so it
    // must not rely on that flag.
    CurrentMetro->EnterInMetro([this] { AfterEntry(); });
    InMetro = true;
}

void MetroManager::AfterEntry() {
    ChangePoliceRelationOnEnter();
    if (MiniMap* map = MiniMap::Instance()) {
        map->ChangeMapSize(true);
    }
    AdsManager::ShowFullscreenAd();
    if (MetroPanel) {
        MetroPanel->Open();
    }
}

void MetroManager::ChangePoliceRelationOnEnter() {
    FactionsManager* factions = FactionsManager::InstanceOrNull();
    if (factions == nullptr) {
        return;
    }
    // The value's size is halved and cut to a whole number, its sign ignored: -5 gives 2.5, so 2
    // stars, and is eased; -1.5 gives 0 and -6 gives 3, and both are left alone.
    const int stars = static_cast<int>(
        std::fabs(factions->GetPlayerRelationsValue(FactionsManager::Faction::Police)) * 0.5f);
    if (stars >= 1 && stars <= MaxCopStarsToLostAttention) {
        factions->ChangePlayerRelations(FactionsManager::Faction::Police, 2.0f);
        factions->ChangePlayerRelations(FactionsManager::Faction::Police, 2.0f);
    }
}

void MetroManager::TakeTheSubway() {
    if (!CurrentMetro || !TerminusMetro) {
        return;
    }
    // Held locally because ExitFromMetro clears TerminusMetro. The terminus may be the current
    // station itself; the ride then ends where it began.
    Metro* destination = TerminusMetro.get();
    // The ride leaves the metro screen: closing it resumes the game and closes the full map.
    if (MetroPanel && MetroPanel->gameObject()->activeInHierarchy()) {
        MetroPanel->Close();
    } else if (UIGame* ui = UIGame::Instance()) {
        ui->Resume();
    }
    destination->ExitFromMetro();
}

void MetroManager::ExitMetro() {
    if (!CurrentMetro) {
        return;
    }
    // The panel closes first because its OnDisable resumes the game; the exit cutscene would
    // otherwise start while the game is paused.
    if (MetroPanel && MetroPanel->gameObject()->activeInHierarchy()) {
        MetroPanel->Close();
    }
    CurrentMetro->ExitFromMetro();
}

void MetroManager::SetTerminus(Metro* metro) {
    TerminusMetro = metro;
}

} // namespace Game::GlobalComponent
