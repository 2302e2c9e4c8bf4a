/*
 * Makes a new friction material on each call and caches nothing by name, so callers wanting one
 * shared material must keep the returned pointer.
 */
#include "content/scenes/Friction.h"

namespace content::scenes {

std::shared_ptr<engine::PhysicMaterial> Friction(const char* name, float friction,
                                                 engine::PhysicMaterialCombine combine) {
    auto material = std::make_shared<engine::PhysicMaterial>(name);
    material->SetDynamicFriction(friction);
    material->SetStaticFriction(friction);
    material->SetFrictionCombine(combine);
    return material;
}

} // namespace content::scenes
