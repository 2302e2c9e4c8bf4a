#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/ui/GifImage.h"

#include <vector>

namespace engine::ui {
class Image;
}

// An image flip-book: shows its frames in turn on the target image, each for its delay in
// real time (so it runs while the game is paused), and starts over after the last.
class GifAnimator : public engine::Component {
public:
    engine::Ptr<engine::ui::Image> m_TargetImage;
    std::vector<GifImage> m_Images;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Play();

    engine::RoutineHandle routine_;
};
