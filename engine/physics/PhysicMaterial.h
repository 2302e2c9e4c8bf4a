#pragma once

#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

#include <string>

namespace engine {

// Friction and bounciness of a surface, shared between colliders through std::shared_ptr.
// Changes take effect at the next physics step, also for contacts already touching.
class PhysicMaterial : public Object {
public:
    PhysicMaterial() : Object("") {}
    explicit PhysicMaterial(std::string name) : Object(std::move(name)) {}
    PhysicMaterial(const PhysicMaterial& other) = default;

    [[nodiscard]] float dynamicFriction() const { return dynamicFriction_; }
    void SetDynamicFriction(float value);
    [[nodiscard]] float staticFriction() const { return staticFriction_; }
    void SetStaticFriction(float value);
    [[nodiscard]] float bounciness() const { return bounciness_; }
    void SetBounciness(float value);
    [[nodiscard]] PhysicMaterialCombine frictionCombine() const { return frictionCombine_; }
    void SetFrictionCombine(PhysicMaterialCombine mode) { frictionCombine_ = mode; }
    [[nodiscard]] PhysicMaterialCombine bounceCombine() const { return bounceCombine_; }
    void SetBounceCombine(PhysicMaterialCombine mode) { bounceCombine_ = mode; }

    // The material of colliders that have none.
    [[nodiscard]] static const PhysicMaterial& Default();

    // The friction the solver uses: Bullet has one coefficient, so a surface at rest and a
    // sliding one both use the larger of the two values.
    [[nodiscard]] float SolverFriction() const;

    [[nodiscard]] static float Combine(float a, PhysicMaterialCombine modeA, float b,
                                       PhysicMaterialCombine modeB);

private:
    float dynamicFriction_ = 0.6f;
    float staticFriction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicMaterialCombine frictionCombine_ = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine_ = PhysicMaterialCombine::Average;
};

} // namespace engine
