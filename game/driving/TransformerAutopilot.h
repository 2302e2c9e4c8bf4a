#pragma once

#include "game/driving/Autopilot.h"

// The autopilot of a wild transformer car: having caught the player it turns the car into
// its fighting robot, which takes over the car and its health, instead of letting a driver
// out, and then leaves.
class TransformerAutopilot : public Autopilot {
public:
    void DropPassangers() override;
    void DropedCopKillEvent() override;
    void ChangeDropedCopKillEvent() override;

    // The robot NPC made from the car.
    engine::Ptr<engine::GameObject> transformer;
};
