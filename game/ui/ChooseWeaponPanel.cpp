/*
 * Shows or hides its own object and pauses or resumes the game along with it. When
 * UIGame::Instance() gives null, only the visibility changes.
 */
#include "game/ui/ChooseWeaponPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/MethodTable.h"
#include "game/ui/UIGame.h"

void ChooseWeaponPanel::RegisterMethods(engine::MethodTable& table) {
    table.Add("OpenPanel", &ChooseWeaponPanel::OpenPanel);
    table.Add("ClosePanel", &ChooseWeaponPanel::ClosePanel);
}

void ChooseWeaponPanel::OpenPanel() {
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
