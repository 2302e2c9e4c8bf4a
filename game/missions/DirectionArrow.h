#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

class DrivableVehicle;

namespace Game::GlobalComponent::Qwest {

// The floating arrow over the player that points at the marked quest's target, bobbing along
// its own forward. While the player drives it sits at the vehicle model's arrow offset; while
// he lies as a ragdoll it eases after his hips.
class DirectionArrow : public engine::Component {
public:
    void Start() override;
    void FixedUpdate() override;

    // currShift becomes Shift plus that offset.
    void RefreshShift(const engine::Vector3& offset);
    // One step toward the target: vehicle (driven, or null), hips (ragdoll out, or null) and
    // the player's position say where the arrow floats. Without a target the model hides.
    void Follow(const engine::Transform* target, const DrivableVehicle* vehicle,
                const engine::Transform* hips, const engine::Vector3& playerPosition);

    [[nodiscard]] float AnimValue() const { return animValue; }
    [[nodiscard]] const engine::Vector3& CurrShift() const { return currShift; }

    engine::Vector3 Shift;
    float AnimSpeed = 0.4f;
    // The arrow's mesh: hidden without a target, so the arrow itself stays awake to show it
    // again when a target comes.
    engine::Ptr<engine::GameObject> Model;

private:
    void ShowModel(bool shown);

    float animValue = 0.0f;
    engine::Vector3 currShift;
};

} // namespace Game::GlobalComponent::Qwest
