/*
 * Switches a cloth off on enabling and on again after a countdown. OnEnable looks the cloth up
 * too, so it does not depend on Start having run.
 */
#include "game/characters/CloakResetter.h"

#include "engine/core/Log.h"
#include "engine/physics/Cloth.h"

void CloakResetter::Start() {
    if (!cloak) {
        cloak = GetComponent<engine::Cloth>();
    }
}

void CloakResetter::OnEnable() {
    if (!cloak) {
        cloak = GetComponent<engine::Cloth>();
    }
    if (engine::Cloth* cloth = cloak.get()) {
        cloth->SetEnabled(false);
    }
    framesToWait = Frames;
    reseted = false;
}

void CloakResetter::Update() {
    if (reseted) {
        return;
    }
    // With Frames at 1, the first update only counts down and the second turns the cloth on.
    if (framesToWait > 0) {
        --framesToWait;
        return;
    }
    if (engine::Cloth* cloth = cloak.get()) {
        cloth->SetEnabled(true);
    }
    reseted = true;
    if (DebugLog) {
        engine::Log::Info("Cloak reseted");
    }
}
