#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"
#include "game/weapons/LaunchParameters.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine

namespace Game::Character::CharacterController {
class Player;
}

// The rocket ability: paid with the player's stamina, a big homing rocket at the auto-aim
// target (or along the crosshair) and/or a salvo of small ones, one a target, at the NPCs and
// vehicles in sight around the player. Muzzles left unset are the robot's rocket point.
class MissileLauncher : public engine::Component {
public:
    static constexpr float SmallRocketsRadius = 50.0f;
    // The engine's ignore-raycast layer, which the sight check looks through.
    static constexpr int IgnoreRaycastLayer = 2;

    void Start() override;

    // False, and nothing spent, when the stamina is short.
    bool Launch(const LaunchParameters& parameters);
    void SpendStamina();
    // Faces the player along the crosshair's ray, level.
    void PlayerRotate();
    // A pooled rocket at the muzzle, homing on target (none: straight on).
    void InitializeMissile(engine::GameObject* prefab, float damage, engine::Transform* muzzle,
                           engine::Transform* target);
    // The small rockets, launchDelay apart, at the targets around the centre.
    engine::Routine SmallRocketsLaunch(engine::Vector3 centerOfSphere, float radius);
    // The targets around the centre, in the order the overlap finds them.
    [[nodiscard]] std::vector<engine::Collider*> FindTargets(const engine::Vector3& centerOfSphere,
                                                             float radius) const;
    [[nodiscard]] bool IsTarget(const engine::Collider* collider) const;
    [[nodiscard]] static bool IsLayerInLayerMask(int layer, int mask);
    [[nodiscard]] bool IsRayHitsTarget(const engine::Collider* collider) const;
    [[nodiscard]] bool IsEnoughStamina() const;

    engine::Ptr<engine::GameObject> BigRocketPrefab;
    float BigRocketDamage = 0.0f;
    engine::Ptr<engine::Transform> MuzzleForBigRocket;
    engine::Ptr<engine::GameObject> SmallRocketPrefab;
    float SmallRocketDamage = 0.0f;
    engine::Ptr<engine::Transform> MuzzleForSmallRocket;
    LaunchParameters parametersForLaunch;
    float launchDelay = 0.1f;
    engine::Ptr<Game::Character::CharacterController::Player> player;
    std::vector<engine::Ptr<engine::GameObject>> targets;
    engine::Vector3 point;
    int instanceAimingLayerMask = 0;

private:
    // The current body (the model may have been switched).
    Game::Character::CharacterController::Player* CurrentPlayer();
    // The robot's rocket point.
    engine::Transform* DefaultMuzzle();
};
