#pragma once

#include "engine/math/Vector3.h"
#include "tests/support/SceneFixture.h"

namespace engine {
class GameObject;
}

namespace testing_support {

// A play-through of "Game" from a fresh store (a returning player's, ReturningPlayer.h): the
// content registered, the store emptied before and after, and the robot found once the scene
// is up.
class GameplayFixture : public SceneFixture {
protected:
    GameplayFixture();
    ~GameplayFixture() override;

    // "Game" for a player who aims by hand (the crosshair stays in the middle) on the middle
    // quality level (the low one would force the traffic's pedestrian cap to 3).
    void LoadGame();
    void MoveRobot(const engine::Vector3& at);
    // The pistol in the robot's hand, with rounds bought for it.
    void ArmWithPistol();
    // The fire button held down, then let go.
    void HoldFire(float seconds);

    engine::GameObject* root = nullptr;
};

} // namespace testing_support
