#pragma once

namespace Game::Character::Utils {

// A damped spring integrated with semi-implicit Euler steps.
class Spring {
public:
    void Setup(float mass, float distance, float springStrength, float damping);
    // One step; the new distance. A spring without positive mass does not move.
    float Calculate(float timeStep);
    void AddForce(float force) { velocity += force; }

    float mass = 0.0f;
    float distance = 0.0f;
    float springConstant = 0.0f;
    float damping = 0.0f;
    float acceleration = 0.0f;
    float velocity = 0.0f;
    float springForce = 0.0f;
};

} // namespace Game::Character::Utils
