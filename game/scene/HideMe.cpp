/*
 * Polls the seat state each frame and switches the models when it no longer matches the mark.
 */
#include "game/scene/HideMe.h"

#include "game/characters/PlayerInteractionsManager.h"

void HideMe::Update() {
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    const bool seated = interactions != nullptr && interactions->sitInVehicle;
    // Comparing with the mark avoids repeated SetActive calls; a missing manager counts as not
    // seated, so hidden models come back.
    if (!isHiden && seated) {
        SetModelsActive(false);
    } else if (isHiden && !seated) {
        SetModelsActive(true);
    }
}

void HideMe::SetModelsActive(bool active) {
    // The mark follows the models: with none it never changes.
    for (const auto& model : Models) {
        if (model) {
            model->SetActive(active);
        }
        isHiden = !active;
    }
}
