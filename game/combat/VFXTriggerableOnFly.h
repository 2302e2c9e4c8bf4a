#pragma once

#include "game/weapons/TriggerableVFX.h"

// Particles that play while the default player's super-flight lasts: on from its start, off at
// its end and whenever the player body is switched off or on.
class VFXTriggerableOnFly : public TriggerableVFX {
public:
    void Start() override;
    void SetTriggerEvent() override;
    void UnsetTriggerEvent() override;
};
