#include "game/combat/ImuneToFallCombo.h"

#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

void ImuneToFallCombo::Start() {
    BaseComboEffect::Start();
    if (PlayerManager* players = PlayerManager::Instance()) {
        player = players->Player;
    }
    if (player) {
        originalCollisionInvul = player->RDCollInvul();
        originalExplosionInvul = player->RDExpInvul();
    }
}

void ImuneToFallCombo::AddStackEffect() {
    if (!player) {
        return;
    }
    if (CollisionInvul) {
        player->SetRDCollInvul(true);
        ++raisedCollisionInvul;
    }
    if (ExplosionInvul) {
        player->SetRDExpInvul(true);
        ++raisedExplosionInvul;
    }
}

void ImuneToFallCombo::ClearStacksEffects() {
    // Setting the flags back to their start values would raise a flag that was on at start
    // once more, for ever; lowering what was raised leaves the other holders' counts alone.
    for (; raisedCollisionInvul > 0; --raisedCollisionInvul) {
        if (player) {
            player->SetRDCollInvul(false);
        }
    }
    for (; raisedExplosionInvul > 0; --raisedExplosionInvul) {
        if (player) {
            player->SetRDExpInvul(false);
        }
    }
}
