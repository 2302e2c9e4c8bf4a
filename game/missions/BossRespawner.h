#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}

namespace Game::Character::CharacterController {
class HitEntity;
}

namespace Game::GlobalComponent {

// Keeps the quest boss alive while a boss task runs: each enabling shows the HUD's boss bar
// and, with no boss out and RespawnTime passed since the last was killed, takes a new one
// from the pool at this spot, on its combat brain with the player as its grudge. Disabling
// hides the bar and puts the boss away. A boss put away unkilled (its sector stashed) does
// not delay the next.
class BossRespawner : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Ptr<engine::GameObject> ObjectPrefab;
    float RespawnTime = 60.0f;
    bool SpawnManiacNpc = false;
    // The HUD's boss bar, with its stat display.
    engine::Ptr<engine::GameObject> BossHPBar;
    engine::Ptr<HitEntity> controlledHitEntity;
    engine::Ptr<engine::GameObject> controlledObject;
    float lostControllTime = 0.0f;
    bool awaked = false;

private:
    // Once: the editor's placeholder goes, a first spawn is due at once, the bar hides.
    void Prepare();
    void Spawn();
    void Adopt(engine::GameObject& boss);
    void OnBossReturned(engine::GameObject* boss);
    void ShowBar(bool shown);
};

} // namespace Game::GlobalComponent
