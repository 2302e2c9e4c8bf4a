#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// A component that owns its object's motion, as a simulated body does. Motion that comes from
// elsewhere (an animator's root motion) asks it to bring the object to a pose instead of
// setting the transform, so the move goes through the simulation and meets what is in the
// way. Found with GetComponent<IBodyMover>(), so the asking module needs no physics.
class IBodyMover {
public:
    // Moves the object towards the pose over the next `deltaTime` seconds of game time,
    // starting at the next simulation step. False when the mover cannot take it (disabled):
    // the caller places the object itself.
    virtual bool MoveBody(const Vector3& position, const Quaternion& rotation, float deltaTime) = 0;

protected:
    IBodyMover() = default;
    IBodyMover(const IBodyMover&) = default;
    IBodyMover& operator=(const IBodyMover&) = default;
    ~IBodyMover() = default;
};

} // namespace engine
