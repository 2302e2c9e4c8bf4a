#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "game/missions/Cutscene.h"

namespace engine::ui {
class Image;
}

namespace Game::GlobalComponent {

// Blends the cutscene panel's image from StartColor toward EndColor until TimeOut, then
// leaves it transparent.
class AnimatePanel : public Cutscene {
public:
    void StartScene() override;
    void EndScene(bool isCheck) override;
    void Update() override;

    engine::Color StartColor;
    engine::Color EndColor;
    engine::Color CurrentColor;
    float TimeOut = 0.0f;
    float Speed = 1.0f;

private:
    float timer = 0.0f;
    engine::Ptr<engine::ui::Image> image;
};

} // namespace Game::GlobalComponent
