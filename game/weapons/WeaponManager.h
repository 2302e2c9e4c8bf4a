#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The weapons' scene manager. For now the reset of the shot effects before a player model is
// destroyed.
class WeaponManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static WeaponManager* Instance();

    void Awake() override;

    // Stops the shot effects; the flash light they move comes with the weapons.
    void ResetShootSFX() { ++shootSfxResets; }

    // A trace of the template from the muzzle along the shot; for now only counted, the
    // traces come with the shot effects.
    void StartTraceSfx(engine::Transform* muzzle, engine::GameObject* tracer,
                       const engine::Vector3& direction, float length) {
        (void)muzzle;
        (void)tracer;
        (void)direction;
        (void)length;
        ++tracesStarted;
    }

    int shootSfxResets = 0;
    int tracesStarted = 0;

private:
    static inline engine::Ptr<WeaponManager> instance;
};
