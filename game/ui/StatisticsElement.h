#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

// One row of a statistics list: what was counted, its count and an icon.
class StatisticsElement : public engine::Component {
public:
    engine::Ptr<engine::ui::Text> Name;
    engine::Ptr<engine::ui::Text> Value;
    engine::Ptr<engine::ui::Image> Image;
};
