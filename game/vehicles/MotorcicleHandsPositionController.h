#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

// Bends the rider's arms, spine and chest with the handlebar: each bone blends from its middle
// pose towards its left or right pose as the handlebar turns towards MaxSteeringAngle.
class MotorcicleHandsPositionController : public engine::Component {
public:
    // A pose of one bone, as local Euler angles.
    struct BoneState {
        engine::Vector3 rotation;

        // The Euler rotation, computed once.
        [[nodiscard]] const engine::Quaternion& QRotation();
        void Set(const engine::Vector3& euler) {
            rotation = euler;
            cachedSet = false;
        }

    private:
        engine::Quaternion cached;
        bool cachedSet = false;
    };

    struct BoneHandler {
        BoneState* curState = nullptr;
        engine::Ptr<engine::Transform> bone;
        BoneState TurnLeftState;
        BoneState MiddleState;
        BoneState TurnRightState;

        // t in [-1, 1]: right for t >= 0, left below.
        void Lerp(float t);
    };

    struct Arm {
        BoneHandler Upperarm;
        BoneHandler Forearm;

        void Lerp(float t) {
            Upperarm.Lerp(t);
            Forearm.Lerp(t);
        }
    };

    struct Spine {
        engine::Ptr<engine::Transform> spineTransform;
        engine::Vector3 maxSpinePosition;
        engine::Vector3 zeroSpinePosition;
        engine::Ptr<engine::Transform> chestTransform;
        engine::Vector3 maxChestPosition;
        engine::Vector3 zeroChestPosition;
    };

    void Update() override;

    // Authoring: the arm bones, and each bone's current local pose stored as one state.
    void SetArms(engine::Transform* lUpperArm, engine::Transform* lForeArm,
                 engine::Transform* rUpperArm, engine::Transform* rForeArm);
    void SetMiddlePosition();
    void SetRightPosition();
    void SetLeftPosition();
    void SetCharacterMiddlePosition() { SetMiddlePosition(); }
    void SetCharacterRightPosition() { SetRightPosition(); }
    void SetCharacterLeftPosition() { SetLeftPosition(); }

    Spine spine;
    Arm LeftArm;
    Arm RightArm;
    // The handlebar.
    engine::Ptr<engine::Transform> SteeringWheel;
    float MaxSteeringAngle = 40.0f;
    float ZeroSteeringAngle = 0.0f;
};
