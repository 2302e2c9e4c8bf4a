#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
}

class BikeController;
class PlayerInteractionsManager;

// Drives the bicycle's animator from its controller ("Steer", "Direction", "Speed",
// "Revers") and the get-on: the rider's skeleton is moved onto the bicycle's 0.3 s after
// getting on, then "Enter", and "Sit" after TimeToSit, from which input is taken again.
class BikeAnimatorController : public engine::Component {
public:
    static constexpr float maxAnimatorSpid = 4.0f;
    static constexpr float tweakingTimeout = 0.3f;

    void Update() override;
    void LateUpdate() override;

    virtual void Init(engine::Animator* anim);
    virtual void DeInit();

    // Seconds from "Enter" to "Sit".
    float TimeToSit = 1.0f;
    bool sit = false;
    engine::Ptr<engine::Animator> animator;
    engine::Ptr<BikeController> bikeController;
    bool isTweaking = false;
    engine::Ptr<PlayerInteractionsManager> playerInteractionsManager;
    float tweakingTimer = 0.0f;

private:
    engine::Routine SitDown();

    engine::RoutineHandle sitRoutine;
};
