#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/IInitable.h"

#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine
namespace Game::Character::CharacterController {
class Defence;
enum class Faction : int;
} // namespace Game::Character::CharacterController

// Lying as physics, blending into the get-up animation, or playing it.
enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

// Takes over a knocked-down body lying as a ragdoll, decides when it may stand up, blends the
// ragdoll into the get-up animation and hands control back to the body, or ends it as a
// corpse. It lives under the ragdoll's hips while in use.
class RagdollWakeUper : public engine::Component, public IInitable {
public:
    using Defence = Game::Character::CharacterController::Defence;
    using Faction = Game::Character::CharacterController::Faction;

    // The get-up's work with the body, the ragdoll's health and the camera, which stand above
    // this folder. The game installs it at start-up; without it the controller only holds the
    // body and lets it go.
    class Behaviour {
    public:
        virtual ~Behaviour() = default;
        virtual void Init(RagdollWakeUper& self, engine::GameObject* rootObject, float maxHp,
                          float currentHp, const Defence& newDefence, Faction newFaction) = 0;
        virtual void SetRagdollWakeUpStatus(RagdollWakeUper& self, bool wakeUp) = 0;
        virtual void TryWakeup(RagdollWakeUper& self) = 0;
        virtual void DeInitRagdoll(RagdollWakeUper& self, bool mainObjectDead, bool callOnDieEvent,
                                   bool instantly) = 0;
        virtual void OnHealthChange(RagdollWakeUper& self, float amount) = 0;
        virtual void Drowning(RagdollWakeUper& self, float waterDepth) = 0;
        virtual bool IsPlayer(const RagdollWakeUper& self) const = 0;
        // After each frame's updates.
        virtual void Blend(RagdollWakeUper& self) = 0;
    };

    struct BodyPart {
        engine::Ptr<engine::Transform> Transform;
        engine::Vector3 StoredPosition;
        engine::Quaternion StoredRotation = engine::Quaternion::identity;
    };

    static constexpr float getUpTransTime = 0.05f;
    static constexpr float ForceWakeupTime = 10.0f;
    static constexpr float PushRigidbodiesRadius = 10.0f;
    static constexpr float PushForce = 500.0f;
    static constexpr float PeriodicDamage = 10.0f;
    static constexpr float ResistTimeout = 3.0f;

    static void InstallBehaviour(Behaviour* behaviour);

    void LateUpdate() override;

    void Init() override {}
    void DeInit() override;

    // Takes over the body: remembers it, gives the ragdoll's health these values and starts
    // waiting for the ragdoll to come to rest.
    void Init(engine::GameObject* rootObject, float maxHp, float currentHp,
              const Defence& newDefence, Faction newFaction);
    // True starts the blend into the get-up (only while lying); false lays the body down
    // again (only while the get-up plays).
    void SetRagdollWakeUpStatus(bool wakeUp);
    // Called every check while the ragdoll still moves: a pinned player is pushed free.
    void TryWakeup();
    // Gives the ragdoll up: the body gets up (control returns to it) or stays dead; with
    // callOnDieEvent a dead body's died callbacks run.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent, bool instantly);
    void OnHealthChange(float amount);
    void Drowning(float waterDepth);
    [[nodiscard]] bool IsPlayer() const;
    // Marks a dead ragdoll for the explosions.
    static void SetupRagdollMark(engine::GameObject* object);

    float BlendTime = 0.5f;
    engine::LayerMask RayLayerMask;
    engine::Ptr<engine::Animator> WakeUpAnimController;
    float WakeUpFromChestAnimLength = 0.0f;
    float WakeUpFromBackAnimationLength = 0.0f;
    RagdollState CurrentState = RagdollState::Ragdolled;

    float rdEndTime = -100.0f;
    engine::Vector3 rdHipPosition;
    engine::Vector3 rdHeadPosition;
    engine::Vector3 rdFeetPosition;
    // Where the hips stand over the root in the body's own pose, taken at the knock-down: the
    // get-up's first pose when its clips do not place the bones.
    engine::Vector3 rdHipsOverRoot;
    std::vector<BodyPart> bodyParts;
    engine::Ptr<engine::Animator> anim;
    engine::Ptr<engine::Transform> rootTransform;
    engine::Ptr<engine::GameObject> mainObject;
    // The body's health entity, that entity as a player's or robot's body (`Human`) or as an
    // NPC's health (`HumanoidStatusNPC`), and the ragdoll's `RagdollStatus`: kinds above this
    // folder, so held as components.
    engine::Ptr<engine::Component> mainHitEntity;
    engine::Ptr<engine::Component> mainHuman;
    engine::Ptr<engine::Component> humanoidNPC;
    float currentReplaceTime = 0.0f;
    engine::Ptr<engine::Component> rdStatus;
    float ragDollDestroyTime = 0.0f;
    float knockdownTime = 0.0f;
    float resistTime = 0.0f;
    static inline int BigDynamicLayerNumber = -1;

    // The health handed over at the last Init.
    float MaxHp = 0.0f;
    float CurrentHp = 0.0f;
    // Cleared once the body is dead: that ragdoll never gets up.
    bool canWakeUp = true;
};
