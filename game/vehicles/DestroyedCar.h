#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/time/Routine.h"

#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
} // namespace engine

// A pooled wreck: its wheels fly off to both sides and are put back before it returns.
class DestroyedCar : public engine::Component {
public:
    // The wheels' placement under the wreck before it breaks apart.
    struct StartedTranform {
        engine::Ptr<engine::GameObject> Object;
        engine::Vector3 LocalPosition;
        engine::Quaternion LocalRotation;
    };

    // The first time records the wheels; then unparents and pushes them apart.
    void Init();
    // After delay the wheels go back in place and the wreck back to its pool.
    void DeInitWithDelay(float delay);

    std::vector<engine::Ptr<engine::Rigidbody>> LeftWheels;
    std::vector<engine::Ptr<engine::Rigidbody>> RightWheels;
    float WheelPushStrength = 10.0f;
    std::vector<StartedTranform> startedTranforms;

private:
    engine::Routine DeInitAfter(float delay);
};
