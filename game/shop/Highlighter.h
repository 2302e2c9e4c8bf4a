#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
}

// The glow template laid over a button: the image takes the button's sprite.
class Highlighter : public engine::Component {
public:
    engine::Ptr<engine::ui::Image> image;
    engine::Ptr<engine::GameObject> arrow;
};
