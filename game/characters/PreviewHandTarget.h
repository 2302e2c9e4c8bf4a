#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class Transform;
}

class PreviewIKHandler;

namespace IKanimations {

// On a two-handed gun in the shop preview: leads the preview model's left hand to its grip
// while enabled.
class PreviewHandTarget : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    engine::Ptr<PreviewIKHandler> IKHandler;
    engine::Ptr<engine::Transform> LeftHandTargetOnPlayer;
    engine::Ptr<engine::Transform> LeftHandHintOnWeapon;
    engine::Ptr<engine::Transform> LeftHandHintOnPlayer;
};

} // namespace IKanimations
