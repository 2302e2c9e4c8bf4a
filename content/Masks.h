#pragma once

#include "content/Layers.h"

// Layer masks named once and given to the components that hold them. No mask holds layer 2:
// the player's own sensor triggers sit there, so rays never stop at them.
namespace content::masks {

inline constexpr int Bit(int layer) {
    return 1 << layer;
}

inline constexpr int GroundLayerMask = Bit(layers::Terrain) | Bit(layers::ComplexStaticObject) |
                                       Bit(layers::SimpleStaticObject) | Bit(layers::BigDynamic);
inline constexpr int SurfaceLayerMask = GroundLayerMask | Bit(layers::Water);
inline constexpr int WallsLayerMask =
    Bit(layers::ComplexStaticObject) | Bit(layers::SimpleStaticObject);
inline constexpr int HookLayerMask = WallsLayerMask;
inline constexpr int DragLayerMask = Bit(layers::SmallDynamic) | Bit(layers::BigDynamic);
// What shots and the auto-aim ray hit: the ground, buildings, vehicles, people and ragdolls.
inline constexpr int ShootingLayerMask =
    1 /* Default */ | GroundLayerMask | Bit(layers::SmallDynamic) | Bit(layers::Character);
inline constexpr int AimingLayerMask = ShootingLayerMask;
// What blocks the player's walk to a vehicle door: buildings and vehicles.
inline constexpr int BlockedLayerMask = WallsLayerMask | Bit(layers::BigDynamic);
// What a change of form needs free around and above the robot: the buildings.
inline constexpr int SpaceCheckMask = WallsLayerMask;
// A rope shot stops at the ground rather than hooking something below it.
inline constexpr int DoNotShootThroughThisLayerMask = Bit(layers::Terrain);
// What blocks the player's sight line: the ground and the buildings.
inline constexpr int PlayerSignlineMask =
    Bit(layers::Terrain) | Bit(layers::ComplexStaticObject) | Bit(layers::SimpleStaticObject);
// What a getting-up body stands on: the ground and the buildings.
inline constexpr int WakeUpRayLayerMask = PlayerSignlineMask;
// What the police helicopter's pilot keeps clear of and measures its height above.
inline constexpr int PilotGroundLayerMask = PlayerSignlineMask;

// What a blast hurts and throws: props, vehicles, people and ragdolls; what shields them.
inline constexpr int ExplosionAffectedLayerMask =
    1 /* Default */ | Bit(layers::BigDynamic) | Bit(layers::SmallDynamic) | Bit(layers::Character);
inline constexpr int ExplosionBlockerLayerMask = PlayerSignlineMask;

} // namespace content::masks
