#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine::ui {
class Text;
}

// The on-screen frame rate: frames counted over each half second of real time, shown with
// "{0} FPS" on its text (the one on its own object when none is set).
class FPSCounter : public engine::Component {
public:
    static constexpr float Period = 0.5f;

    void Start() override;
    void Update() override;

    engine::Ptr<engine::ui::Text> Text;
    std::string Format = "{0} FPS";

private:
    int frames = 0;
    float periodStart = 0.0f;
};
