/*
 * Draws a vertical bar from two textures, the empty one whole and the full one over its lower
 * part, sized by the health last set.
 */
#include "game/camerademo/HealthBar.h"

#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"

namespace {
constexpr float BarWidth = 50.0f;
constexpr float BarHeight = 200.0f;
} // namespace

engine::Ptr<HealthBar> HealthBar::instance;

HealthBar* HealthBar::Instance() {
    return instance.get();
}

void HealthBar::Awake() {
    instance = this;
}

void HealthBar::OnGUI() {
    const float x = PosX * static_cast<float>(engine::Screen::width());
    const float y = PosY * static_cast<float>(engine::Screen::height());
    if (HealthBarEmpty) {
        engine::GUI::DrawTexture(engine::Rect(x, y, BarWidth, BarHeight), HealthBarEmpty);
    }
    // Two pixels stand for one health point, and the full texture starts `offset` below the top so
    // that the bar drains downwards. Health 50 gives offset 100, edge 2.5 and a strip 97.5 high.
    // The sliver value 0.1 gets no edge, which would be larger than its 0.2 pixels.
    const float offset = BarHeight - 2.0f * health;
    const float edge = health > 0.1f ? 5.0f * engine::Mathf::Clamp01(1.0f - health / 100.0f) : 0.0f;
    if (HealthBarFull) {
        engine::GUI::DrawTexture(engine::Rect(x, y + offset, BarWidth, BarHeight - offset - edge),
                                 HealthBarFull);
    }
}
