#pragma once

namespace Game::Character {

// The kick's push factor for each kind of target.
struct ForceMultipliers {
    float none = 1.5f;
    float car = 2.0f;
    float motorcycle = 1.5f;
    float human = 5.0f;
    float ragdoll = 5.0f;
    // Loose scene objects.
    float PDO = 1.5f;
    float hevyVehicle = 0.3f;
};

} // namespace Game::Character
