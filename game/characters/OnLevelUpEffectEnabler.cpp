/*
 * Links an effect object to the level-up event of LevelManager. Enabling hides the effect and
 * subscribes, disabling unsubscribes, and a level gained outside a vehicle shows it.
 */
#include "game/characters/OnLevelUpEffectEnabler.h"

#include "engine/core/GameObject.h"
#include "game/characters/LevelManager.h"
#include "game/characters/PlayerInteractionsManager.h"

void OnLevelUpEffectEnabler::OnEnable() {
    if (engine::GameObject* effect = Effect.get()) {
        effect->SetActive(false);
    }
    // Without a LevelManager at this moment nothing is subscribed until the component is enabled
    // again.
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->OnLevelUpAction.Add(this, &OnLevelUpEffectEnabler::OnLevelUp);
    }
}

void OnLevelUpEffectEnabler::OnDisable() {
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->OnLevelUpAction.Remove(this, &OnLevelUpEffectEnabler::OnLevelUp);
    }
}

void OnLevelUpEffectEnabler::OnLevelUp() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions != nullptr && interactions->inVehicle) {
        return;
    }
    if (engine::GameObject* effect = Effect.get()) {
        effect->SetActive(true);
    }
}
