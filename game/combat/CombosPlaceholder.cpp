/*
 * Reparents its object once, at start; with no manager found, it stays put.
 */
#include "game/combat/CombosPlaceholder.h"

#include "engine/core/Transform.h"
#include "game/combat/ComboManager.h"

void CombosPlaceholder::Start() {
    if (ComboManager* manager = ComboManager::Instance()) {
        transform()->SetParent(manager->transform(), true);
    }
}
