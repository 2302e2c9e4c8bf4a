/*
 * Shows and hides the weapon panel together with the game's pause. In a vehicle OpenPanel returns
 * before touching either, so the two stay in step. Without an interactions manager the player
 * counts as on foot, and without a game screen only the panel changes.
 */
#include "game/hud/ChooseWeaponPanel.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/ui/UIGame.h"

void ChooseWeaponPanel::RegisterMethods(engine::MethodTable& table) {
    table.Add("OpenPanel", &ChooseWeaponPanel::OpenPanel);
    table.Add("ClosePanel", &ChooseWeaponPanel::ClosePanel);
}

void ChooseWeaponPanel::OpenPanel() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions != nullptr && interactions->inVehicle) {
        return;
    }
    gameObject()->SetActive(true);
    if (UIGame* game = UIGame::Instance()) {
        game->Pause();
    }
}

void ChooseWeaponPanel::ClosePanel() {
    gameObject()->SetActive(false);
    if (UIGame* game = UIGame::Instance()) {
        game->Resume();
    }
}
