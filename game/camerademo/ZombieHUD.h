#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"

#include <memory>

namespace engine {
class Texture;
namespace ui {
class Text;
}
} // namespace engine

// The demo's kill counter: worms and zombies killed, drawn over its HUD texture.
class ZombieHUD : public engine::GuiBehaviour {
public:
    [[nodiscard]] static ZombieHUD* Instance();

    void Awake() override;
    void OnGUI() override;

    void ZombieKilled() { ++zombies; }
    void WormKilled() { ++worms; }
    [[nodiscard]] int Zombies() const { return zombies; }
    [[nodiscard]] int Worms() const { return worms; }

    std::shared_ptr<engine::Texture> HUD;
    // Fractions of the screen.
    engine::Vector2 Position;
    engine::Vector2 Size;
    engine::Vector2 Pos2;
    // Font size as a fraction of the screen height.
    float Size2 = 0.05f;
    engine::Ptr<engine::ui::Text> Text;

private:
    static engine::Ptr<ZombieHUD> instance;
    int zombies = 0;
    int worms = 0;
};
