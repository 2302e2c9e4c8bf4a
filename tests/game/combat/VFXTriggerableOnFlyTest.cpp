/*
 * Checks that a particle effect starts and stops with the player's super flight. The effect is
 * never given the player: it finds it through PlayerManager, so the manager has to be filled in
 * and stepped before the effect is switched on. From there the tests raise the controller's and
 * the player's events by hand and watch the particles, with no flight simulated.
 */
#include "game/combat/VFXTriggerableOnFly.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/AnimationController.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using Game::Character::CharacterController::AnimationController;
using Game::Character::CharacterController::Player;

class VFXTriggerableOnFlyTest : public testing_support::SceneFixture {
protected:
    VFXTriggerableOnFlyTest() {
        engine::GameObject* object = Create("Player");
        object->SetActive(false);
        object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        controller = object->AddComponent<AnimationController>();
        player = object->AddComponent<Player>();
        // Disabled before the object is activated, so the player's own logic does not run; only
        // its events are needed.
        player->SetEnabled(false);
        object->SetActive(true);
        auto* players = Create("Players")->AddComponent<PlayerManager>();
        players->Player = player;
        players->DefaulPlayer = player;
        players->DefaulAnimationController = controller;
        Step();
        engine::GameObject* jets = Create("Jets");
        // Inactive until its particle list is filled, so the effect does not wake up with nothing
        // to play.
        jets->SetActive(false);
        particles = jets->AddComponent<engine::ParticleSystem>();
        particles->main().playOnAwake = false;
        vfx = jets->AddComponent<VFXTriggerableOnFly>();
        vfx->ParticleSystems = {particles};
        jets->SetActive(true);
        Step();
    }

    AnimationController* controller = nullptr;
    Player* player = nullptr;
    engine::ParticleSystem* particles = nullptr;
    VFXTriggerableOnFly* vfx = nullptr;
};

TEST_F(VFXTriggerableOnFlyTest, TheJetsPlayFromTheSuperFlightsStartToItsEndOrThePlayerSwitching) {
    EXPECT_FALSE(particles->isPlaying()) << "the player was not flying";
    controller->StartSuperFlyEvent.Invoke();
    EXPECT_TRUE(particles->isPlaying());
    controller->StopSuperFlyEvent.Invoke();
    EXPECT_FALSE(particles->isEmitting());

    controller->StartSuperFlyEvent.Invoke();
    player->PlayerDisableEvent.Invoke();
    EXPECT_FALSE(particles->isEmitting());
    controller->StartSuperFlyEvent.Invoke();
    player->PlayerEnableEvent.Invoke();
    EXPECT_FALSE(particles->isEmitting()) << "a body switched back on is not flying yet";

    engine::Object::Destroy(vfx);
    Step();
    // The cast matches the way the listener is registered, under the base class's pointer and
    // method; a lookup by the derived pointer would be a different key.
    EXPECT_FALSE(controller->StartSuperFlyEvent.Contains(static_cast<TriggerableVFX*>(vfx),
                                                         &TriggerableVFX::StartVFX));
}

} // namespace
