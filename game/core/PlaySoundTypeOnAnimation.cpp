/*
 * Takes a sound kind from the controller asset and, on state entry, lets PointSoundManager choose
 * a clip of that kind. Load assigns soundType only from a valid value, so a missing or bad field
 * keeps the earlier one.
 */
#include "game/core/PlaySoundTypeOnAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/serial/JsonValue.h"
#include "game/core/PointSoundManager.h"

#include <string>

void PlaySoundTypeOnAnimation::OnStateEnter(engine::Animator* animator,
                                            const engine::AnimatorStateInfo&, int) {
    if (PointSoundManager* manager = PointSoundManager::Instance()) {
        manager->PlaySoundAtPoint(animator->transform()->position(), soundType);
    }
}

void PlaySoundTypeOnAnimation::Load(const engine::JsonValue& fields) {
    const engine::JsonValue* value = fields.Find("soundType");
    if (value == nullptr) {
        return;
    }
    if (value->IsString()) {
        if (auto parsed = engine::EnumParse<TypeOfSound>(value->AsString())) {
            soundType = *parsed;
            return;
        }
    } else if (value->IsNumber()) {
        const auto number = static_cast<int>(value->AsNumber());
        // EnumName is empty for a number without a member. The cast has already dropped any
        // fraction, so 2.7 is checked as 2.
        if (!engine::EnumName(static_cast<TypeOfSound>(number)).empty()) {
            soundType = static_cast<TypeOfSound>(number);
            return;
        }
    }
    // A missing field returned earlier without this log.
    engine::Log::Error("PlaySoundTypeOnAnimation: unknown soundType in the controller asset");
}
