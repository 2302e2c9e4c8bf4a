/*
 * Holds surface values within their valid ranges and merges those of two touching surfaces into
 * one number.
 */
#include "engine/physics/PhysicMaterial.h"

#include <algorithm>

namespace engine {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Precedence when two surfaces disagree: the higher rank decides, whichever side it is on.
int Rank(PhysicMaterialCombine mode) {
    switch (mode) {
    case PhysicMaterialCombine::Average:
        return 0;
    case PhysicMaterialCombine::Minimum:
        return 1;
    case PhysicMaterialCombine::Multiply:
        return 2;
    case PhysicMaterialCombine::Maximum:
        return 3;
    }
    return 0;
}

} // namespace

void PhysicMaterial::SetDynamicFriction(float value) {
    // With 0 as the first argument, std::max also turns NaN into 0.
    dynamicFriction_ = std::max(0.0f, value);
}

void PhysicMaterial::SetStaticFriction(float value) {
    staticFriction_ = std::max(0.0f, value);
}

void PhysicMaterial::SetBounciness(float value) {
    bounciness_ = Clamp01(value);
}

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material("Default");
    return material;
}

float PhysicMaterial::SolverFriction() const {
    return std::max(dynamicFriction_, staticFriction_);
}

// For 0.6 with Average and 0.2 with Multiply, Multiply ranks higher, so the result is 0.6 * 0.2 =
// 0.12; swapping the two sides gives the same.
float PhysicMaterial::Combine(float a, PhysicMaterialCombine modeA, float b,
                              PhysicMaterialCombine modeB) {
    PhysicMaterialCombine mode = Rank(modeA) >= Rank(modeB) ? modeA : modeB;
    switch (mode) {
    case PhysicMaterialCombine::Average:
        return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

} // namespace engine
