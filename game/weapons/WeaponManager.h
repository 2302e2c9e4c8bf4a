#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

// The weapons' scene manager. For now the reset of the shot effects before a player model is
// destroyed.
class WeaponManager : public engine::Component {
public:
    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static WeaponManager* Instance();

    void Awake() override;

    // Stops the shot effects; the flash light they move comes with the weapons.
    void ResetShootSFX() { ++shootSfxResets; }

    int shootSfxResets = 0;

private:
    static inline engine::Ptr<WeaponManager> instance;
};
