/*
 * Samples one shared noise object at a slowly advancing time to get a smooth three-part vector.
 */
#include "game/camera/SmoothRandom.h"

#include "engine/time/Time.h"
#include "game/camera/FractalNoise.h"

#include <memory>

namespace Game::Character::Utils {

const FractalNoise& SmoothRandom::Get() {
    // Made on first use, from the world's random generator at that moment.
    static const std::unique_ptr<FractalNoise> s_Noise =
        std::make_unique<FractalNoise>(1.27f, 2.04f, 8.36f);
    return *s_Noise;
}

engine::Vector3 SmoothRandom::GetVector3(float speed) {
    // At 100 seconds and speed 2 this is 2.0. Callers using the same speed at the same time get
    // the same vector.
    const float time = engine::Time::time() * 0.01f * speed;
    const FractalNoise& noise = Get();
    // The differing second coordinates keep the three channels from moving alike.
    return engine::Vector3(noise.HybridMultifractal(time, 15.73f, 0.0f),
                           noise.HybridMultifractal(time, 63.94f, 0.0f),
                           noise.HybridMultifractal(time, 0.2f, 0.0f));
}

} // namespace Game::Character::Utils
