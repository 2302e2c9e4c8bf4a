#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItem.h"

namespace engine {
class Animator;
}

// A shop dummy's pose: the integer its animator switches states by, written only when the
// pose changes so that a state playing is not entered again.
class PrevewAnimationController : public engine::Component {
public:
    using PreviewAnimType = ::PreviewAnimType;
    static constexpr const char* AnimationStateName = "AnimationType";

    // Takes the animator and the pose it holds now.
    void Awake() override;

    void SetPreviewAnimation(PreviewAnimType type);

    engine::Ptr<engine::Animator> animator;
    PreviewAnimType currenAnimType = PreviewAnimType::None;
    int animationStateHash = 0;
    // What the editor shows; the code never reads it.
    PreviewAnimType animationToPlay = PreviewAnimType::Rifle;
};
