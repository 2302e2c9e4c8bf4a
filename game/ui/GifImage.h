#pragma once

#include <memory>

namespace engine {
class Sprite;
}

// One frame of a flip-book: the picture and how long it shows, in seconds.
struct GifImage {
    std::shared_ptr<engine::Sprite> Frame;
    float Delay = 0.1f;
};
