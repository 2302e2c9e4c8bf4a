/*
 * Copies pose parts from one transform onto another, optionally down through children paired by
 * name. Tweak checks the settings and resets the shared counter, then TweakPair copies the chosen
 * parts and calls itself for each match. Entering through Tweak matters, because a counter left
 * over from an earlier run would cut the recursion short.
 */
#include "game/core/TransformTweaker.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void TransformTweaker::RegisterMethods(engine::MethodTable& table) {
    table.Add("Tweak", &TransformTweaker::Tweak);
}

void TransformTweaker::Tweak() {
    if (!TargetTransform || !ChangeableTransform) {
        engine::Log::Error("Not set target transform or changable transform");
        return;
    }
    if (!copyPosition && !copyRotation && !copyScale) {
        engine::Log::Error("At least one option should be selected in 'what to copy'");
        return;
    }
    counterDepth = 0;
    TweakPair(*TargetTransform, *ChangeableTransform);
}

void TransformTweaker::TweakPair(engine::Transform& target, engine::Transform& changeable) {
    if (copyPosition) {
        if (copyLocalValue) {
            changeable.SetLocalPosition(target.localPosition());
        } else {
            changeable.SetPosition(target.position());
        }
    }
    if (copyRotation) {
        if (copyLocalValue) {
            changeable.SetLocalRotation(target.localRotation());
        } else {
            changeable.SetRotation(target.rotation());
        }
    }
    // Scale is copied as a local value even when position and rotation are copied in world space.
    if (copyScale) {
        changeable.SetLocalScale(target.localScale());
    }
    // The counter only grows, so howDeep bounds how many transforms have their children
    // visited, not the depth.
    if (!recursive || counterDepth > howDeep) {
        return;
    }
    // With howDeep 0, the root's children are copied but not their children, since the counter is
    // then 1.
    ++counterDepth;
    for (int i = 0; i < changeable.childCount(); ++i) {
        engine::Transform* child = changeable.GetChild(i);
        for (int j = 0; j < target.childCount(); ++j) {
            engine::Transform* candidate = target.GetChild(j);
            // The first target child of that name wins, so changeable siblings sharing a name copy
            // the same source.
            if (candidate->name() == child->name()) {
                TweakPair(*candidate, *child);
                break;
            }
        }
    }
}
