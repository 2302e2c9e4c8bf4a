/*
 * Takes the player's defence once at start as the base; both stack hooks rebuild the whole value
 * from it, so a write doesn't depend on the one before.
 */
#include "game/combat/DefenceBurstCombo.h"

#include "game/characters/Player.h"
#include "game/characters/PlayerManager.h"

void DefenceBurstCombo::Start() {
    BaseComboEffect::Start();
    if (PlayerManager* players = PlayerManager::Instance()) {
        player = players->Player;
    }
    if (player) {
        originalDefence = player->Defence;
    }
}

void DefenceBurstCombo::AddStackEffect() {
    // currStacks is the full count, so the result replaces the last one instead of adding to it.
    WriteDefence(originalDefence + DefencePerStack * static_cast<float>(currStacks));
}

void DefenceBurstCombo::ClearStacksEffects() {
    WriteDefence(originalDefence);
}

void DefenceBurstCombo::WriteDefence(const Defence& defence) {
    if (!player) {
        return;
    }
    // The sum adds the limits as well; the player keeps its own.
    Defence written;
    written.MinLimit = originalDefence.MinLimit;
    written.MaxLimit = originalDefence.MaxLimit;
    // Damage types absent from the sum keep what a fresh Defence holds.
    for (const Defence::DefencePrimitive& primitive : defence.defencePrimitives) {
        written.SetValue(primitive.DamageType, primitive.DefenceMultiplier);
    }
    player->Defence = written;
}
