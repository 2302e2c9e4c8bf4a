#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Transform;
}

// Editor tool: copies position, rotation and scale from one transform (and, when recursive,
// its children of the same names) onto another.
class TransformTweaker : public engine::Component {
public:
    void Tweak();

    static void RegisterMethods(engine::MethodTable& table);

    engine::Ptr<engine::Transform> TargetTransform;
    engine::Ptr<engine::Transform> ChangeableTransform;
    bool recursive = false;
    bool copyLocalValue = false;
    int howDeep = 0;
    bool copyPosition = false;
    bool copyRotation = false;
    bool copyScale = false;
    bool tweak = false;
    int counterDepth = 0;

private:
    void TweakPair(engine::Transform& target, engine::Transform& changeable);
};
