#pragma once

#include "engine/core/Reflection.h"
#include "engine/math/Color.h"

// A paint colour of a robot model, saved with the loadout.
struct TextureParameters {
    engine::Color color{0.0f, 0.0f, 0.0f, 0.0f};

    static void Reflect(engine::TypeBuilder<TextureParameters>& type);
};
