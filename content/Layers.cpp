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
        {TrafficSensor, "TrafficSensor"},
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
                       MiniMap, Projectile, TrafficSensor}) {
        engine::Physics::IgnoreLayerCollision(Projectile, passed);
    }
    // A traffic car's front trigger sees the bodies and the lights' blocking boxes, never the
    // ground, the buildings, water, sensors or another car's trigger (two of them meeting at a
    // crossing would hold both cars for ever).
    for (int passed : {0, IgnoreRaycast, Water, Terrain, ComplexStaticObject, SimpleStaticObject,
                       CollisionSensor, AmbiantSound, MiniMap, TrafficSensor}) {
        engine::Physics::IgnoreLayerCollision(TrafficSensor, passed);
    }
    // The blocking boxes stop only the traffic: a pedestrian's sensor counts any collider.
    for (int layer = 0; layer < 32; ++layer) {
        if (layer != TrafficSensor) {
            engine::Physics::IgnoreLayerCollision(TrafficPseudoObstacles, layer);
        }
    }
}

} // namespace content::layers
