/*
 * Derives two scaling factors from the current screen values; 1920 by 1080 gives a ScaleRatio of
 * 1.
 */
#include "game/core/ScreenUtils.h"

#include "engine/render/Screen.h"

float ScreenUtils::ScaleRatio() {
    return static_cast<float>(engine::Screen::width() + engine::Screen::height()) / 3000.0f;
}

float ScreenUtils::DpxRatio() {
    const float dpi = engine::Screen::dpi();
    return dpi == 0.0f ? 1.0f : dpi / 160.0f;
}
