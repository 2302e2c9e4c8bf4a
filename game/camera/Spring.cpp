#include "game/camera/Spring.h"

namespace Game::Character::Utils {

void Spring::Setup(float newMass, float newDistance, float springStrength, float newDamping) {
    mass = newMass;
    distance = newDistance;
    springConstant = springStrength;
    damping = newDamping;
    velocity = 0.0f;
}

float Spring::Calculate(float timeStep) {
    springForce = -springConstant * distance - velocity * damping;
    // An effect created at run time has mass 0; dividing by it would put NaN in the pose.
    acceleration = mass > 0.0f ? springForce / mass : 0.0f;
    velocity += acceleration * timeStep;
    distance += velocity * timeStep;
    return distance;
}

} // namespace Game::Character::Utils
