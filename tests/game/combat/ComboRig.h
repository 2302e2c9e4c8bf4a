/*
 * Builds the scene that combo tests run in: a player wired to the player manager and a weapon
 * controller, two weapons to hold, and on request a combo manager with its meter. A test asks for
 * the manager first, then picks a weapon with Hold and reports deaths with Kill, which raises the
 * entity registry's kill event instead of playing out a fight. Saved preferences are cleared
 * before and after each test, so no stored value passes from one to the next.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerDieManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/PlayerManager.h"
#include "game/combat/ComboManager.h"
#include "game/npc/EntityManager.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace combo_rig {

using engine::GameObject;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

// The player with a weapon holder, the interactions and death managers, and a combo manager
// with its meter (a panel with a text and a slider). Kills reach the manager as the registry
// raises them.
class ComboRig : public testing_support::SceneFixture {
protected:
    ComboRig() {
        // Cleared before any component is made, so that none can pick up a value saved by an
        // earlier test.
        engine::PlayerPrefs::Reset();
        engine::World::ConstructionScope scope(world());
        players = Create("Players")->AddComponent<PlayerManager>();
        player = Create("Robot")->AddComponent<Player>();
        player->Faction = Faction::Player;
        hands = player->gameObject()->AddComponent<WeaponController>();
        // Both fields get the same player, so it makes no difference to a test which of them is
        // read.
        players->Player = player;
        players->DefaulPlayer = player;
        players->WeaponController = hands;
        interactions = Create("Interactions")->AddComponent<PlayerInteractionsManager>();
        deaths = Create("Deaths")->AddComponent<PlayerDieManager>();
        glock = MakeWeapon("Glock", WeaponNameList::Glock, 12.0f);
        bat = MakeWeapon("Bat", WeaponNameList::Bat, 20.0f);
    }
    ~ComboRig() override { engine::PlayerPrefs::Reset(); }

    Weapon* MakeWeapon(const char* name, WeaponNameList id, float damage) {
        auto* weapon = Create(name)->AddComponent<Weapon>();
        weapon->WeaponNameInList = id;
        weapon->Name = name;
        weapon->Damage = damage;
        return weapon;
    }

    // The manager, with a fixed window unless `automatic`.
    ComboManager* Manager(float window = 3.0f, bool automatic = false, bool meter = true) {
        ComboManager* manager = Build(window, automatic, meter);
        // Gives the manager its first frame. A test that must still change fields before that
        // calls Build and steps by itself.
        Step();
        return manager;
    }
    ComboManager* Build(float window, bool automatic, bool meter) {
        engine::World::ConstructionScope scope(world());
        GameObject* object = Create("ComboManager");
        auto* manager = object->AddComponent<ComboManager>();
        manager->AutoСalculateMaxTime = automatic;
        manager->MaxTimeBetweenKills = window;
        // Without the meter, the panel, text and slider fields stay as the component has them.
        if (meter) {
            GameObject* panel = Create("Combo");
            GameObject* text = Create("Text");
            GameObject* slider = Create("Slider");
            text->transform()->SetParent(panel->transform(), false);
            slider->transform()->SetParent(panel->transform(), false);
            manager->ComboPanel = panel->transform();
            manager->ComboMeterText = text->AddComponent<engine::ui::Text>();
            manager->ComboMeterSlider = slider->AddComponent<engine::ui::Slider>();
        }
        return manager;
    }

    // A victim the player killed, as the registry reports it.
    template <class T = HitEntity> T* Kill(const char* name = "Victim") {
        auto* victim = Create(name)->AddComponent<T>();
        victim->Faction = Faction::Gang;
        // Set before the event is raised, so that listeners already find the player as the last to
        // hit. The victim's health is left alone: the event by itself stands for the death.
        victim->LastHitOwner = player;
        EntityManager::Instance().PlayerKillEvent.Invoke(victim);
        return victim;
    }

    // Writes the field directly, without a weapon change by the controller.
    void Hold(Weapon* weapon) { hands->currentWeapon = weapon; }

    PlayerManager* players = nullptr;
    Player* player = nullptr;
    WeaponController* hands = nullptr;
    PlayerInteractionsManager* interactions = nullptr;
    PlayerDieManager* deaths = nullptr;
    Weapon* glock = nullptr;
    Weapon* bat = nullptr;
};

} // namespace combo_rig
