#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <memory>
#include <vector>

class AdsBlockScreenHolder;
class AdsLoadingScreenView;

namespace engine {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Tarvik::Top::Global::WaitingPanel {

// The ads waiting panel's spinner: frames from the last to the first every 0.2 s of real
// time; after 2 s it asks the loading screen to go, every frame until it has.
class GifAnimator : public engine::Component {
public:
    static constexpr float Timer = 2.0f;
    static constexpr float UpdateTime = 0.2f;

    void OnEnable() override;
    void Update() override;

    engine::Ptr<engine::ui::Image> targetImage;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::Ptr<AdsBlockScreenHolder> waitingPanel;
    engine::Ptr<AdsLoadingScreenView> loadView;
    float currentTime = 0.0f;
    int count = -1;
    float timeToGo = 0.0f;
};

} // namespace Tarvik::Top::Global::WaitingPanel
