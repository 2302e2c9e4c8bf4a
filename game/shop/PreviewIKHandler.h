#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

// A shop dummy's two-handed hold: while on, the animator's hand pass leads the left hand to
// its target and bends the elbow towards its hint. The previewed gun's hand point switches it
// on and off, animation events through "IKOn" and "IKOff".
class PreviewIKHandler : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;

    void IKOff() { DoIKAnimation = false; }
    void IKOn() { DoIKAnimation = true; }

    engine::Ptr<engine::Animator> anim;
    float ikWeightHand = 1.0f;
    float ikWeightElbow = 1.0f;
    bool DoIKAnimation = false;
    engine::Ptr<engine::Transform> leftIKHandTarget;
    engine::Ptr<engine::Transform> leftIKHandHint;
};
