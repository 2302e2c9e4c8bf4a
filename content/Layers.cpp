#include "content/Layers.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"

namespace content::layers {

void RegisterLayers() {
    struct Named {
        int layer;
        const char* name;
    };
    static constexpr Named kNames[] = {
        {Terrain, "Terrain"},
        {BigDynamic, "BigDynamic"},
        {ComplexStaticObject, "ComplexStaticObject"},
        {SimpleStaticObject, "SimpleStaticObject"},
        {SmallDynamic, "SmallDynamic"},
        {Character, "Character"},
        {TrafficPseudoObstacles, "TrafficPseudoObstacles"},
        {CollisionSensor, "CollisionSensor"},
        {AmbiantSound, "AmbiantSound"},
        {Projectile, "Projectile"},
        {MiniMap, "MiniMap"},
    };
    for (const Named& named : kNames) {
        engine::LayerMask::SetLayerName(named.layer, named.name);
    }
    // The map camera's and the ambient zones' objects touch nothing solid.
    static constexpr int kSolid[] = {
        0, Terrain, BigDynamic, ComplexStaticObject, SimpleStaticObject, SmallDynamic, Character};
    for (int solid : kSolid) {
        engine::Physics::IgnoreLayerCollision(MiniMap, solid);
        engine::Physics::IgnoreLayerCollision(AmbiantSound, solid);
    }
    // The kick's reach looks for what can be kicked: the ground and the buildings never are.
    for (int fixed : {Terrain, ComplexStaticObject, SimpleStaticObject}) {
        engine::Physics::IgnoreLayerCollision(CollisionSensor, fixed);
    }
    // A projectile meets only what is solid: sensors, triggers, water and other projectiles
    // never set it off.
    for (int passed : {IgnoreRaycast, Water, TrafficPseudoObstacles, CollisionSensor, AmbiantSound,
                       MiniMap, Projectile}) {
        engine::Physics::IgnoreLayerCollision(Projectile, passed);
    }
}

} // namespace content::layers
