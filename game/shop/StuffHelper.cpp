/*
 * Maps a skin slot to the part of a robot body that carries it, through two switches over the same
 * enum that share no case: one yields a skinned renderer, the other an accessory's transform. A
 * slot thus gets a result from one lookup at most, and ExternalForearms gets null from both.
 */
#include "game/shop/StuffHelper.h"

#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

engine::SkinnedMeshRenderer* SlotRenderer::GetRenderer(SkinSlot slot) const {
    switch (slot) {
    case SkinSlot::Head:
        return HeadRenderer.get();
    case SkinSlot::Face:
        return FaceRenderer.get();
    case SkinSlot::Body:
        return BodyRenderer.get();
    case SkinSlot::Arms:
        return ArmsRenderer.get();
    case SkinSlot::Forearms:
        return ForearmsRenderer.get();
    case SkinSlot::Hands:
        return HandsRenderer.get();
    case SkinSlot::Thighs:
        return ThighsRenderer.get();
    case SkinSlot::Shins:
        return ShinsRenderer.get();
    case SkinSlot::Foots:
        return FootsRenderer.get();
    case SkinSlot::ExternalBody:
        return ExternalBodyRenderer.get();
    case SkinSlot::ExternalFoots:
        return ExternalFootsRenderer.get();
    // Also catches a slot added to the enum later: with a default present, the compiler's usual
    // unhandled-enumerator warning stays quiet, so a new body slot needs its case added by hand.
    default:
        return nullptr;
    }
}

// Left and right are separate slots with separate transforms, so a pair takes two calls. A body
// slot such as Head falls through to null, so test the result before parenting anything to it.
engine::Transform* StuffHelper::GetPlaceholder(SkinSlot slot) const {
    switch (slot) {
    case SkinSlot::Hat:
        return HatPlaceholder.get();
    case SkinSlot::Glass:
        return GlassPlaceholder.get();
    case SkinSlot::Mask:
        return MaskPlaceholder.get();
    case SkinSlot::LeftBracelet:
        return LeftBraceletPlaceholder.get();
    case SkinSlot::RightBracelet:
        return RightBraceletPlaceholder.get();
    case SkinSlot::LeftHuckle:
        return LeftHucklePlaceholder.get();
    case SkinSlot::RightHuckle:
        return RightHucklePlaceholder.get();
    case SkinSlot::LeftPalm:
        return LeftPalmPlaceholder.get();
    case SkinSlot::RightPalm:
        return RightPalmPlaceholder.get();
    case SkinSlot::LeftToe:
        return LeftToePlaceholder.get();
    case SkinSlot::RightToe:
        return RightToePlaceholder.get();
    default:
        return nullptr;
    }
}
