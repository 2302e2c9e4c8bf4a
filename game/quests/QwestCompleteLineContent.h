#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace Game::GlobalComponent::Qwest {

// One pooled line of the reward panel: a text or an image.
class QwestCompleteLineContent : public engine::Component {
public:
    engine::Ptr<engine::ui::Image> ImageSample;
    engine::Ptr<engine::ui::Text> TextSample;
};

} // namespace Game::GlobalComponent::Qwest
