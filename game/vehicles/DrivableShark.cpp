/*
 * Tells whether the shark is aground, letting a water reading overrule the ray test; the physics
 * step replaces the base one and doesn't call it.
 */
#include "game/vehicles/DrivableShark.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/vehicles/VehicleGameplay.h"

void DrivableShark::FixedUpdate() {
    if (verySlowUpdateProc) {
        verySlowUpdateProc->ProceedOnFixedUpdate();
    }
    CheckLocationOnGround();
}

void DrivableShark::CheckLocationOnGround() {
    const VehicleGameplay* gameplay = VehicleGameplay::Installed();
    if (gameplay != nullptr && gameplay->SensorInWater(*this)) {
        OnGround = false;
        return;
    }
    const engine::BoxCollider* box = boxSource.get();
    if (box == nullptr) {
        OnGround = false;
        return;
    }
    const engine::Vector3 centre = box->transform()->TransformPoint(box->center());
    // A box with size.z of 4 gives a ray of 2 from its centre, whichever way the shark is tilted.
    OnGround = engine::Physics::Raycast(centre, engine::Vector3::down, box->size().z * 0.5f,
                                        GroundLayerMask);
}
