/*
 * Keeps the fade as one remaining time: Hit() refills it, even in mid-fade, Update() turns it into
 * alpha, and Instance() is null until an Awake() has run.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Image;
}

// Blood over the screen on a hit, fading out.
class BloodScreenSplash : public engine::Component {
public:
    [[nodiscard]] static BloodScreenSplash* Instance();

    void Awake() override;
    void Update() override;

    void Hit() { timeout = FadeoutTimer; }

    float FadeoutTimer = 1.0f;
    float MaxAlpha = 0.5f;

private:
    static engine::Ptr<BloodScreenSplash> instance;
    engine::Ptr<engine::ui::Image> bloodTexture;
    float timeout = 0.0f;
};
