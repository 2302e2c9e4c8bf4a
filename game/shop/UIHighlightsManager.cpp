/*
 * Runs one highlight at a time through currentHighlight, which borrows the object that hItem owns.
 * A start call ends the running highlight, makes hItem current and then initialises it. Update
 * advances it until its conditions are done.
 */
#include "game/shop/UIHighlightsManager.h"

// hItem is built anew since it is bound to its manager; currentHighlight stays null.
UIHighlightsManager::UIHighlightsManager(const UIHighlightsManager& other)
    : engine::Component(other), m_ShopButtons(other.m_ShopButtons),
      m_BuyShopButton(other.m_BuyShopButton), m_ExitShopButton(other.m_ExitShopButton),
      dinamicHighLightsPrefab(other.dinamicHighLightsPrefab),
      buttonHighlitsPrefab(other.buttonHighlitsPrefab),
      hItem(std::make_unique<HighlightBuyGameItem>(*this)) {}

void UIHighlightsManager::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void UIHighlightsManager::Update() {
    if (currentHighlight == nullptr || !currentHighlight->Inited()) {
        return;
    }
    currentHighlight->HighlightUpdate();
    // Tested again because a FinishedHighlightQuesst call during HighlightUpdate would clear the
    // pointer.
    if (currentHighlight != nullptr && currentHighlight->AllConditionDone()) {
        FinishedHighlightQuesst();
    }
}

void UIHighlightsManager::StartHighlightQuest(Game::GlobalComponent::Qwest::BaseTask* task) {
    Restart();
    hItem->Init(task);
}

void UIHighlightsManager::StartHighlightItem(int itemID) {
    Restart();
    hItem->InitForItem(itemID);
}

void UIHighlightsManager::Restart() {
    // A second buy task would leave the first one's marker and glows on screen for good.
    FinishedHighlightQuesst();
    allConditionDone = false;
    currentHighlight = hItem.get();
}

void UIHighlightsManager::RequeirdConditionDone() {
    allConditionDone = true;
    if (currentHighlight != nullptr) {
        currentHighlight->RequeirdConditionDone();
    }
}

void UIHighlightsManager::FinishedHighlightQuesst() {
    if (currentHighlight == nullptr) {
        return;
    }
    HighlightBase* ending = currentHighlight;
    // Cleared before DeInit, so a nested call returns at once instead of de-initialising twice.
    currentHighlight = nullptr;
    ending->DeInit();
}
