#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/GameItemSkin.h"

namespace engine {
class SkinnedMeshRenderer;
}

// One skinned renderer per body slot of a robot body.
struct SlotRenderer {
    engine::Ptr<engine::SkinnedMeshRenderer> HeadRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> FaceRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> BodyRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> ArmsRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> ForearmsRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> HandsRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> ThighsRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> ShinsRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> FootsRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> ExternalBodyRenderer;
    engine::Ptr<engine::SkinnedMeshRenderer> ExternalFootsRenderer;

    // The renderer of a body slot (Head … ExternalFoots); none for ExternalForearms and the
    // accessory slots.
    [[nodiscard]] engine::SkinnedMeshRenderer* GetRenderer(SkinSlot slot) const;
};
