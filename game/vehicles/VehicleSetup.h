#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/VehicleList.h"

namespace engine {
class Transform;
}

// The per-model piece of a vehicle, a pooled template the controller takes under itself at
// Init (and a car briefly for its door animation): the model's name shown on entry, the
// driver poses (bone hierarchies "metarig" with a child "hips"), the driver hit boxes, the
// model's size and its tuning values.
class VehicleSpecific : public engine::Component {
public:
    // The seat pose for the player: its own when set, else the driver's.
    [[nodiscard]] engine::Transform* PlayerSkeleton() const {
        return PlayerOnlySkeleton ? PlayerOnlySkeleton.get() : Skeleton.get();
    }
    [[nodiscard]] engine::Transform* PlayerDeadSkeleton() const {
        return PlayerOnlyDeadSkeleton ? PlayerOnlyDeadSkeleton.get() : SkeletonDead.get();
    }

    // The model; its member name is shown in the message log on entry.
    VehicleList Name = VehicleList::None;
    engine::Ptr<engine::Transform> Skeleton;
    engine::Ptr<engine::Transform> SkeletonDead;
    engine::Vector3 DriverStatusPosition;
    engine::Vector3 DriverStatusRotation;
    engine::Ptr<engine::Transform> PlayerOnlySkeleton;
    engine::Ptr<engine::Transform> PlayerOnlyDeadSkeleton;
    engine::Vector3 PlayerDriverStatusPosition;
    engine::Vector3 PlayerDriverStatusRotation;
    bool ShowDriverStatusesPoint = false;
    engine::Ptr<engine::Transform> playerSkeletonInHierarchy;
    engine::Ptr<engine::Transform> skeletonInHierarchy;
    bool skeletonsFound = false;
    float MaxLength = 3.0f;
    float MaxHeight = 2.0f;
    float MaxWidth = 2.5f;
    bool HasRadio = true;
    float forceGetOutAnimationLength = 3.0f;
    int PullForce = 300000;
    int EngineTorque = 10000;
    int RotateForce = 10000;
    float BrakeTorque = 50.0f;
    int SteerMaxAngle = 60;
    engine::Vector3 ArrowPosOffset;
};
