/*
 * Keeps the kill counts and draws them at sizes relative to the screen, recomputed every GUI pass
 * so that they follow a change of resolution.
 */
#include "game/camerademo/ZombieHUD.h"

#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"

#include <string>

engine::Ptr<ZombieHUD> ZombieHUD::instance;

ZombieHUD* ZombieHUD::Instance() {
    return instance.get();
}

void ZombieHUD::Awake() {
    instance = this;
    if (!Text) {
        Text = GetComponent<engine::ui::Text>();
    }
}

void ZombieHUD::OnGUI() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    if (HUD) {
        engine::GUI::DrawTexture(
            engine::Rect(Position.x * width, Position.y * height, Size.x * width, Size.y * height),
            HUD);
    }
    if (Text) {
        // At a height of 1080 the default fraction 0.05 gives a font size of 54. The worm count
        // comes first, then an empty line and the zombie count.
        Text->fontSize = static_cast<int>(Size2 * height);
        Text->SetText(std::to_string(worms) + "\n\n" + std::to_string(zombies));
    }
}
