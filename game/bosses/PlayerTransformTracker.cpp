/*
 * Writes this object's transform into the decision at each enabling, so the tracker enabled last
 * is the one chased.
 */
#include "game/bosses/PlayerTransformTracker.h"

#include "game/bosses/SelectPlayerTransformDecision.h"

namespace Game::Mission::Boss {

void PlayerTransformTracker::OnEnable() {
    if (m_PlayerTransformDecision) {
        m_PlayerTransformDecision->m_PlayerTransform = transform();
    }
}

} // namespace Game::Mission::Boss
