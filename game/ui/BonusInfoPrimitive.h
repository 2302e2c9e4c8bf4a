#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

// One line of the daily gift's content: an icon and its text.
class BonusInfoPrimitive : public engine::Component {
public:
    engine::Ptr<engine::ui::Image> IconImage;
    engine::Ptr<engine::ui::Text> InfoText;
};
