#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/TargetManager.h"
#include "game/combat/CombatWeaponHooks.h"
#include "game/npc/EntityManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponManager.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace weapon_rig {

using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

constexpr int CharacterLayer = 13;

// What a holder does with a weapon, in place of the player's weapon holder: it makes the
// weapon current (activates it, Init, sets the two callbacks) and puts it away again, and
// records what the weapon reports.
struct HolderDouble {
    struct Hit {
        HitEntity* owner;
        HitEntity* victim;
        Vector3 position;
        Vector3 vector;
        float defenceReduction;
    };

    void Take(Weapon* weapon) {
        weapon->gameObject()->SetActive(true);
        weapon->Init();
        weapon->PerformAttackEvent.Clear();
        weapon->PerformAttackEvent.Add([this](Weapon*) { ++attacks; });
        weapon->InflictDamageEvent.Clear();
        weapon->InflictDamageEvent.Add([this](Weapon*, HitEntity* owner, HitEntity* victim,
                                              const Vector3& position, const Vector3& vector,
                                              float reduction) {
            hits.push_back({owner, victim, position, vector, reduction});
        });
    }
    void PutAway(Weapon* weapon) {
        weapon->PerformAttackEvent.Clear();
        weapon->InflictDamageEvent.Clear();
        weapon->DeInit();
        weapon->gameObject()->SetActive(false);
    }
    [[nodiscard]] int HitsOn(const HitEntity* victim) const {
        int count = 0;
        for (const Hit& hit : hits) {
            count += hit.victim == victim ? 1 : 0;
        }
        return count;
    }

    int attacks = 0;
    std::vector<Hit> hits;
};

// A scene with the weapons' hooks installed, factions, the casts and a weapon manager.
class WeaponRig : public testing_support::SceneFixture {
protected:
    explicit WeaponRig(engine::WorldSettings settings = {}) : SceneFixture(settings) {
        engine::PlayerPrefs::Reset();
        engine::LayerMask::SetLayerName(CharacterLayer, "Character");
        CombatWeaponHooks::Install();
        engine::World::ConstructionScope scope(world());
        factions = Create("Factions")->AddComponent<FactionsManager>();
        targeting = Create("Targeting")->AddComponent<TargetManager>();
        targeting->ShootingLayerMask = (1 << 0) | (1 << CharacterLayer);
        targeting->AimingLayerMask = targeting->ShootingLayerMask;
        weapons = Create("Weapons")->AddComponent<WeaponManager>();
    }
    ~WeaponRig() override {
        WeaponHooks::Install(nullptr);
        engine::LayerMask::ResetNames();
        engine::PlayerPrefs::Reset();
    }

    // A body with a box on the characters' layer.
    template <class T = HitEntity>
    T* Body(const char* name, Faction faction, const Vector3& position, float size = 1.0f) {
        engine::GameObject* object = Create(name);
        object->SetLayer(CharacterLayer);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(size, size, size));
        auto* entity = object->AddComponent<T>();
        entity->Faction = faction;
        return entity;
    }

    // The player body, the default one, standing at position.
    Player* ThePlayer(const Vector3& position = Vector3::zero) {
        engine::World::ConstructionScope scope(world());
        players = Create("Players")->AddComponent<PlayerManager>();
        Player* body = Body<Player>("Robot", Faction::Player, position);
        players->Player = body;
        players->DefaulPlayer = body;
        return body;
    }

    // A weapon of kind T on a child of the owner (on its own object without one), with a
    // muzzle looking along +z half a metre in front of the owner.
    template <class T> T* Gun(HitEntity* owner, bool muzzle = true, const char* name = "Gun") {
        engine::GameObject* object = Create(name);
        if (owner != nullptr) {
            object->transform()->SetParent(owner->transform(), false);
        }
        if (muzzle) {
            engine::GameObject* tip = Create(RangedWeapon::MuzzleName);
            tip->transform()->SetParent(object->transform(), false);
            tip->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.8f));
        }
        return object->template AddComponent<T>();
    }

    FactionsManager* factions = nullptr;
    TargetManager* targeting = nullptr;
    WeaponManager* weapons = nullptr;
    PlayerManager* players = nullptr;
    HolderDouble holder;
};

} // namespace weapon_rig
