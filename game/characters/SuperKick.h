#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/math/Vector3.h"
#include "game/core/TypeOfSound.h"
#include "game/weapons/ForceMultipliers.h"

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

namespace Game::Character::CharacterController {
class AnimationController;
class Player;
} // namespace Game::Character::CharacterController

namespace Game::Character {

// The player's kick ability: with something kickable in reach, the player on the ground and
// stamina enough, the button shows; a press plays the kick and half a second later hits the
// target by its kind and throws it with a push.
class SuperKick : public engine::Component {
public:
    static constexpr const char* SuperKickAxisName = "SuperKick";
    static constexpr float MaxKickDistance = 5.0f;
    // A kick is under way: no vehicle is entered meanwhile.
    static inline bool isInKickState = false;

    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    [[nodiscard]] bool KickConditions() const;
    void EnableButton();
    void KickProcessing();
    void StaminaProcessing(bool spendStamina);
    void GroundCheck();
    void DistanceCheck();
    void StartAnim();
    void Reset();
    // The blow.
    void Kick();
    void Push(engine::Rigidbody& body, float multiplier);

    engine::Ptr<engine::GameObject> SuperKickButton;
    engine::Ptr<engine::Rigidbody> MainRigidbody;
    int GroundLayerMask = 0;
    float TimeOffsetForAnimation = 0.5f;
    float kickDamage = 100.0f;
    float HorizontalPushForce = 700.0f;
    float VerticalPushForce = 250.0f;
    bool IgnoreMass = true;
    int staminaForKick = 50;
    ForceMultipliers multipliers;
    bool debug = false;
    engine::Ptr<engine::GameObject> lastTarget;
    engine::Vector3 hitPosition;
    float distance = 0.0f;
    float currentMultipler = 0.0f;
    float kickTimer = 0.0f;
    bool isAbleToKick = false;
    bool isGrounded = false;
    bool isEnoughStamina = false;
    bool isEnoughClose = false;
    engine::Ptr<CharacterController::AnimationController> animationController;
    engine::Ptr<CharacterController::Player> player;

private:
    // The kicker's transform: the player's, else the kick's own.
    [[nodiscard]] engine::Transform* Kicker() const;
    void PlayAtKicker(TypeOfSound type) const;
    [[nodiscard]] bool BelongsToPlayer(const engine::GameObject& object) const;

    engine::CrossPlatformInputManager::Handle kickButton{SuperKickAxisName};
};

} // namespace Game::Character
