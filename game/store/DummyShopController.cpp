/*
 * Chooses the preview dummy by comparing object names with the shop dummy of the current player.
 * Awake finds the PreviewManager on the same object, Start hides the whole list, and ActivDummy
 * shows the match and hands it over. ActivDummy has to come after Start, which would hide its
 * choice again.
 */
#include "game/store/DummyShopController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/characters/PlayerManager.h"
#include "game/store/PreviewManager.h"

#include <string>

DummyShopController* DummyShopController::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<DummyShopController>(true);
    }
    return instance.get();
}

void DummyShopController::Awake() {
    previewManager = GetComponent<PreviewManager>();
    if (!previewManager) {
        engine::Log::Error(NoPreviewManagerMessage);
    }
}

void DummyShopController::Start() {
    for (const engine::Ptr<engine::GameObject>& dummy : DummyPrefabs) {
        if (dummy) {
            dummy->SetActive(false);
        }
    }
}

void DummyShopController::OnDestroy() {
    // A second controller being destroyed must not clear the pointer to the stored one.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void DummyShopController::ActivDummy() {
    PlayerManager* players = PlayerManager::Instance();
    const auto* player = players != nullptr ? players->Player.get() : nullptr;
    const engine::GameObject* own = player != nullptr ? player->DummyInShop.get() : nullptr;
    const std::string name = own != nullptr ? own->name() : std::string();
    for (const engine::Ptr<engine::GameObject>& entry : DummyPrefabs) {
        engine::GameObject* dummy = entry.get();
        if (dummy == nullptr) {
            continue;
        }
        // Names are compared because the entry and the player's own dummy may be different
        // objects. If two entries share the name, both are shown and the later one ends up as the
        // preview's dummy.
        const bool matches = own != nullptr && dummy->name() == name;
        dummy->SetActive(matches);
        if (matches) {
            if (PreviewManager* preview = previewManager.get()) {
                // DummyInit takes no argument, so the dummy is set before the call.
                preview->PreviewDummy = dummy;
                preview->DummyInit();
            }
        }
    }
}
