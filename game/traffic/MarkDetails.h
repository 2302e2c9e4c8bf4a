#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace Game::GlobalComponent {

// One style of on-screen mark, found by its type text.
struct MarkDetails {
    std::string markType;
    std::shared_ptr<engine::Sprite> icon;
    engine::Color color = engine::Color::white;
    // The view's local scale.
    engine::Vector3 scale = engine::Vector3::one;
    // Added to the target's position as (x, y, 0) before projecting.
    engine::Vector2 offset;
    // Metres from the target within which the mark hides.
    float hideDistance = 0.0f;
};

} // namespace Game::GlobalComponent
