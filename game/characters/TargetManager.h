#pragma once

#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/camera/AutoAimSource.h"

namespace engine {
class Transform;
}

// The scene singleton that owns the crosshair and the aiming casts. For now the auto-aim
// state the camera reads; the crosshair, the search and the casts come with the player
// managers.
class TargetManager : public Game::Character::AutoAimSource {
public:
    // The stored instance, unchecked.
    [[nodiscard]] static TargetManager* Instance() { return instance.get(); }

    void Awake() override;

    // The aim point's offset on the auto-aim target in the target's own axes; zero without a
    // target.
    [[nodiscard]] engine::Vector3 TargetLocalOffset() const;

    [[nodiscard]] bool AutoAimEnabled() const override { return UseAutoAim; }
    [[nodiscard]] engine::Transform* AutoAimTransform() const override {
        return AutoAimTarget.get();
    }
    [[nodiscard]] engine::Vector3 AutoAimOffset() const override { return TargetLocalOffset(); }

    bool UseAutoAim = false;
    engine::Ptr<engine::Transform> AutoAimTarget;

private:
    static inline engine::Ptr<TargetManager> instance;

    engine::Vector3 autoAimOffset;
};
