#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Transform;
}

// The shop preview's hand aiming: where the preview model's left hand and elbow go while a
// two-handed gun is shown. For now the targets its hand points set; the hand pass comes with
// the shop preview.
class PreviewIKHandler : public engine::Component {
public:
    bool DoIKAnimation = false;
    engine::Ptr<engine::Transform> leftIKHandTarget;
    engine::Ptr<engine::Transform> leftIKHandHint;
};
