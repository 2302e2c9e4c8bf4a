/*
 * Hands the clip to PointSoundManager without an emitter, so the default one plays it; with no
 * manager the state is entered silently.
 */
#include "game/core/PlaySoundOnAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/core/PointSoundManager.h"

void PlaySoundOnAnimation::OnStateEnter(engine::Animator* animator,
                                        const engine::AnimatorStateInfo&, int) {
    if (PointSoundManager* manager = PointSoundManager::Instance()) {
        manager->PlayCustomClipAtPoint(animator->transform()->position(), sound);
    }
}
