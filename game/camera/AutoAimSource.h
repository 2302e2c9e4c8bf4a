#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace Game::Character {

// What the third-person camera reads of the player's targeting: the switch, the auto-aim
// target and the aim point's offset on it. The targeting manager of the characters derives
// from it; the camera cannot include the characters, which stand on the camera.
class AutoAimSource : public engine::Component {
public:
    // The last one created that still lives; none before the targeting exists.
    [[nodiscard]] static AutoAimSource* Current() { return current.get(); }

    void Awake() override { current = this; }

    [[nodiscard]] virtual bool AutoAimEnabled() const = 0;
    [[nodiscard]] virtual engine::Transform* AutoAimTransform() const = 0;
    [[nodiscard]] virtual engine::Vector3 AutoAimOffset() const = 0;

private:
    static inline engine::Ptr<AutoAimSource> current;
};

} // namespace Game::Character
