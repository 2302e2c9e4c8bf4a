#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Cloth;
}

// Lets a cape settle after its body was moved or re-enabled: the cloth is off for a few
// frames, then on again.
class CloakResetter : public engine::Component {
public:
    void Start() override;
    void OnEnable() override;
    void Update() override;

    bool DebugLog = false;
    engine::Ptr<engine::Cloth> cloak;
    int Frames = 1;
    int framesToWait = 0;
    bool reseted = false;
};
