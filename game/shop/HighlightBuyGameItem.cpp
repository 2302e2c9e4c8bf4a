/*
 * Leads the player through buying one item by laying glow copies over interface buttons and moving
 * a single marker. Init reads the item ID from the task; InitForItem then resolves the target,
 * fetches the buttons and makes the copies, in that order because the copies are parented to the
 * fetched buttons. HighlightUpdate chooses what to show from the shop's current selection and
 * category. RequeirdConditionDone switches it to waiting for the shop to close, and DeInit
 * destroys the copies and clears the flags for another start.
 */
#include "game/shop/HighlightBuyGameItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/shop/GameItem.h"
#include "game/shop/Highlighter.h"
#include "game/shop/ItemHooks.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopManager.h"
#include "game/shop/UIHighlightsManager.h"

namespace {

engine::GameObject* Copy(engine::GameObject* original, engine::Transform* parent) {
    // A missing prefab or parent gives null, which the callers and Show accept, so that one
    // highlight is simply absent.
    if (original == nullptr || parent == nullptr) {
        return nullptr;
    }
    return engine::World::Current().Instantiate(*original, parent->position(), parent->rotation(),
                                                parent);
}

void Show(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

void DestroyObject(engine::Ptr<engine::GameObject>& object) {
    if (object) {
        engine::Object::Destroy(object.get());
    }
    // Clearing the reference makes a second call do nothing and lets Show skip the object.
    object = nullptr;
}

} // namespace

void HighlightBuyGameItem::Init(Game::GlobalComponent::Qwest::BaseTask* curBaseTask) {
    int itemID = 0;
    if (curBaseTask == nullptr || !ItemHooks::Get().BuyTaskItemID(*curBaseTask, itemID)) {
        engine::Log::Error("Less than two positions");
        // Returning before InitForItem leaves a guide that is already running as it was.
        return;
    }
    InitForItem(itemID);
}

void HighlightBuyGameItem::InitForItem(int itemID) {
    // A guide still standing goes first, with its objects.
    if (inited) {
        // Otherwise CreateHighlights would append to the old glow list and overwrite the
        // references to the old marker and buy glow, which DeInit needs to destroy them.
        DeInit();
    }
    SetTargetItem(itemID);
    SetLinks();
    CreateHighlights();
    ActivateShopButtonsHighlights(true);
    inited = true;
}

void HighlightBuyGameItem::SetTargetItem(int itemID) {
    // Cleared first, so a failed lookup cannot leave the previous target in place.
    targetShopItem = nullptr;
    targetShopCategory = nullptr;
    ShopManager* shop = ShopManager::Instance();
    const ItemsManager* registry = ItemsManager::Instance();
    ShopItem* entry = nullptr;
    ShopCategory* category = nullptr;
    // Both the registry and the shop must know the ID. GetItem answers null for 0, so ID 0 takes
    // the fallback below.
    if (shop != nullptr && registry != nullptr && registry->GetItem(itemID) != nullptr &&
        shop->GetShopItem(itemID, entry, category)) {
        targetShopItem = entry;
        targetShopCategory = category;
        return;
    }
    if (shop != nullptr) {
        for (ShopCategory* each : shop->GetShopCategores()) {
            if (each != nullptr) {
                each->gameObject()->SetActive(true);
            }
        }
    }
}

void HighlightBuyGameItem::SetLinks() {
    buyShopButton = manager->GetBuyShopButton();
    shopButtons = manager->GetShopButtons();
    exitShopButton = manager->GetExitShopButton();
}

void HighlightBuyGameItem::CreateHighlights() {
    engine::GameObject* glow = manager->GetButtonHighlitsPrefab();
    for (const auto& button : shopButtons) {
        if (!button) {
            continue;
        }
        engine::GameObject* copy = Copy(glow, button->transform());
        if (copy == nullptr) {
            continue;
        }
        tempHighlighter = copy->GetComponent<Highlighter>();
        const auto* buttonImage = button->GetComponent<engine::ui::Image>();
        // Without a button image the copy keeps the prefab's own sprite, and it is still listed
        // below so that DeInit destroys it.
        if (tempHighlighter && tempHighlighter->image && buttonImage != nullptr) {
            tempHighlighter->image->SetSprite(buttonImage->sprite());
        }
        shopButtonsHighlights.emplace_back(copy);
    }
    if (buyShopButton) {
        buyButtonHighlits = Copy(glow, buyShopButton->transform());
    }
    // Parented to the manager rather than to a button, so it can move from a category to an entry
    // without a new parent.
    dinamicHighLights = Copy(manager->GetHighLightsPrefab(), manager->transform());
    // Both wait for the shop to show the target.
    HideGuide();
}

void HighlightBuyGameItem::HighlightUpdate() {
    // isConditionDone marks the purchase; allConditionDone marks the end of the whole guide and
    // waits for the shop to close.
    if (isConditionDone) {
        // Bought: the guide ends as the player leaves the shop.
        if (!ShopManager::IsOpen()) {
            allConditionDone = true;
        }
        return;
    }
    const ShopManager* shop = ShopManager::Instance();
    const ShopItem* selected = shop != nullptr ? shop->SelectedItem() : nullptr;
    if (!targetShopItem || selected == nullptr || !ShopManager::IsOpen()) {
        HideGuide();
        return;
    }
    const GameItem* target = targetShopItem->GameItem.get();
    const GameItem* chosen = selected->GameItem.get();
    // Item IDs are compared before the category, so the right item lights the buy button even when
    // it is selected through another entry.
    if (target != nullptr && chosen != nullptr && chosen->ID == target->ID) {
        ActivateDinamicHighLight(false);
        ActivateBuyShopButtonsHighlights(true);
    } else if (shop->CurrentCategory() != targetShopCategory.get()) {
        // The category comes before the entry: with the target in category B while A is open, the
        // marker goes to B, and moves to the entry once B is current.
        SetPositionDinamicHighLight(targetShopCategory ? targetShopCategory->transform() : nullptr);
        ActivateDinamicHighLight(true);
        ActivateBuyShopButtonsHighlights(false);
    } else if (selected != targetShopItem.get()) {
        SetPositionDinamicHighLight(targetShopItem->transform());
        ActivateDinamicHighLight(true);
        ActivateBuyShopButtonsHighlights(false);
    } else {
        // Reached only when the target entry is selected but holds no item; with one, both IDs
        // would be equal and the first branch taken.
        HideGuide();
    }
}

void HighlightBuyGameItem::RequeirdConditionDone() {
    // From here on HighlightUpdate ignores the selection and only watches for the shop to close.
    isConditionDone = true;
    ActivateShopButtonsHighlights(false);
    ActivateExitShopButtonsHighlights(true);
}

void HighlightBuyGameItem::DeInit() {
    isConditionDone = false;
    inited = false;
    allConditionDone = false;
    // Only the copies made by CreateHighlights are destroyed; the buttons were merely fetched from
    // the manager.
    for (auto& glow : shopButtonsHighlights) {
        DestroyObject(glow);
    }
    shopButtonsHighlights.clear();
    DestroyObject(dinamicHighLights);
    DestroyObject(buyButtonHighlits);
    tempHighlighter = nullptr;
}

void HighlightBuyGameItem::ActivateExitShopButtonsHighlights(bool active) {
    // Switches the exit button itself, since no glow copy is made for it.
    Show(exitShopButton.get(), active);
}

void HighlightBuyGameItem::ActivateBuyShopButtonsHighlights(bool active) {
    Show(buyButtonHighlits.get(), active);
}

void HighlightBuyGameItem::ActivateDinamicHighLight(bool active) {
    Show(dinamicHighLights.get(), active);
}

void HighlightBuyGameItem::SetPositionDinamicHighLight(engine::Transform* target) {
    // A null target leaves the marker where it was; rotation and parent are not changed in either
    // case.
    if (target != nullptr && dinamicHighLights) {
        dinamicHighLights->transform()->SetPosition(target->position());
    }
}

void HighlightBuyGameItem::ActivateShopButtonsHighlights(bool active) {
    for (const auto& glow : shopButtonsHighlights) {
        Show(glow.get(), active);
    }
}

void HighlightBuyGameItem::HideGuide() {
    ActivateDinamicHighLight(false);
    ActivateBuyShopButtonsHighlights(false);
}

ShopCategory* HighlightBuyGameItem::TargetCategory() const {
    return targetShopCategory.get();
}

ShopItem* HighlightBuyGameItem::TargetItem() const {
    return targetShopItem.get();
}

engine::GameObject* HighlightBuyGameItem::Marker() const {
    return dinamicHighLights.get();
}

engine::GameObject* HighlightBuyGameItem::BuyButtonHighlight() const {
    return buyButtonHighlits.get();
}
