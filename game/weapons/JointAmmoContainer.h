#pragma once

#include "engine/core/Component.h"

class GameItemAmmo;

// The player's shared reserve of one ammunition type. Its count is the bought count of its
// ammunition item, so buying ammunition and shooting it use one number.
class JointAmmoContainer : public engine::Component {
public:
    [[nodiscard]] int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int count) { ammoCount = count; }
    [[nodiscard]] virtual int GetAmmoCount() const { return ammoCount; }

    // The count into the shop's bought items, which saves them.
    void SaveAmmo() const;
    // The count from the shop's bought items; the HUD's text follows when the player holds a
    // gun of this reserve.
    void UpdateAmmo();

    // The shop item of this ammunition; none: nothing is saved or loaded.
    ::GameItemAmmo* GameItemAmmo = nullptr;
    int ammoCount = 0;
};
