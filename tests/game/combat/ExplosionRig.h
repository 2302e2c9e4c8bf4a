#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/combat/CombatExplosionHooks.h"
#include "game/core/PoolManager.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/ExplosionSFX.h"
#include "tests/game/combat/WeaponRig.h"

namespace explosion_rig {

using namespace weapon_rig;

constexpr int WallLayer = 0;

// An NPC body that records the throws it is given in place of putting out a ragdoll.
struct ThrownNPC : HumanoidStatusNPC {
    void ReplaceOnRagdoll(bool canWakeUp, const Vector3& forceVector) override {
        ++throws;
        lastCanWakeUp = canWakeUp;
        lastForce = forceVector;
    }
    int throws = 0;
    bool lastCanWakeUp = false;
    Vector3 lastForce;
};

// A scene with the blasts' hooks, a pool, the scene explosion effect and one explosion
// template: range 10, damage 100, force 1000, hurting the characters, shielded by walls.
class ExplosionRig : public WeaponRig {
protected:
    ExplosionRig() {
        CombatExplosionHooks::Install();
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
        effects = Create("ExplosionSFX")->AddComponent<ExplosionSFX>();
        world().RegisterTemplate("Blast", [](engine::GameObject& root) {
            auto* blast = root.AddComponent<Explosion>();
            blast->AffectedLayerMask = 1 << CharacterLayer;
            blast->ExplosionBlockerLayerMask = 1 << WallLayer;
            blast->ChangeHumanOnRagdoll = true;
        });
    }
    ~ExplosionRig() override { ExplosionHooks::Install(nullptr); }

    Explosion* Take(const Vector3& at = Vector3::zero) {
        return pool->GetFromPool<Explosion>(world().GetTemplate("Blast"), at,
                                            engine::Quaternion::identity);
    }
    // A 1 m box whose nearest face is `gap` metres along +x from the centre.
    template <class T = HitEntity> T* BodyAt(const char* name, Faction faction, float gap) {
        return Body<T>(name, faction, Vector3(gap + 0.5f, 0.0f, 0.0f));
    }
    // A free rigid body of that mass on the object, without gravity.
    static engine::Rigidbody* Mass(engine::GameObject* object, float mass) {
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetMass(mass);
        return body;
    }
    // The linear momentum the last step gave the body.
    static Vector3 Momentum(const engine::Rigidbody* body) {
        return body->velocity() * body->mass();
    }

    PoolManager* pool = nullptr;
    ExplosionSFX* effects = nullptr;
};

} // namespace explosion_rig
