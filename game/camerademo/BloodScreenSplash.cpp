/*
 * Maps a countdown to the alpha of an image on the same object, so the tint starts at MaxAlpha
 * when Hit() refills timeout and falls linearly to zero over FadeoutTimer seconds.
 */
#include "game/camerademo/BloodScreenSplash.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

engine::Ptr<BloodScreenSplash> BloodScreenSplash::instance;

BloodScreenSplash* BloodScreenSplash::Instance() {
    return instance.get();
}

void BloodScreenSplash::Awake() {
    instance = this;
    bloodTexture = GetComponent<engine::ui::Image>();
}

void BloodScreenSplash::Update() {
    if (bloodTexture && FadeoutTimer > 0.0f) {
        engine::Color color = bloodTexture->color();
        // With 0.25 s left of 1.0 and MaxAlpha 0.5 this gives 0.125; Clamp01 holds zero while
        // timeout keeps falling below zero.
        color.a = engine::Mathf::Clamp01(timeout / FadeoutTimer) * MaxAlpha;
        bloodTexture->SetColor(color);
    }
    timeout -= engine::Time::deltaTime();
}
