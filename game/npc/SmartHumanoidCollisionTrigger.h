#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class SmartHumanoidController;

// One of the combat brain's three small triggers (front, right, left): while anything stays
// inside, it tells the brain that side is blocked, each physics step.
class SmartHumanoidCollisionTrigger : public engine::Component {
public:
    enum class HumanoidSensorType { Front = 0, Right = 1, Left = 2 };

    void OnTriggerStay(engine::Collider* other) override;

    HumanoidSensorType SensorType = HumanoidSensorType::Front;
    engine::Ptr<SmartHumanoidController> HumanoidController;
};
