#pragma once

#include "engine/core/Ptr.h"
#include "game/shop/HighlightBase.h"

#include <vector>

class Highlighter;
class ShopCategory;
class ShopItem;
class UIHighlightsManager;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// The buy task's guide through the shop: the buttons into the shop glow, a marker points at
// the target's category and then at its entry, the buy button glows once the target is
// selected, and after the purchase the exit button shows. It ends once the shop closes after
// the purchase.
class HighlightBuyGameItem : public HighlightBase {
public:
    explicit HighlightBuyGameItem(UIHighlightsManager& manager) : manager(&manager) {}

    // A buy task's item (asked of the item hooks); any other task is logged and ignored.
    void Init(Game::GlobalComponent::Qwest::BaseTask* curBaseTask) override;
    // The guide for an item by its ID, as a buy task starts it.
    void InitForItem(int itemID);
    void DeInit() override;
    void HighlightUpdate() override;
    void RequeirdConditionDone() override;

    // The target's entry and category; for an unknown item every category is shown and both
    // targets are none.
    void SetTargetItem(int itemID);

    void ActivateExitShopButtonsHighlights(bool active);
    void ActivateBuyShopButtonsHighlights(bool active);
    void ActivateDinamicHighLight(bool active);
    void SetPositionDinamicHighLight(engine::Transform* target);

    [[nodiscard]] ShopCategory* TargetCategory() const;
    [[nodiscard]] ShopItem* TargetItem() const;
    [[nodiscard]] engine::GameObject* Marker() const;
    [[nodiscard]] engine::GameObject* BuyButtonHighlight() const;
    [[nodiscard]] const std::vector<engine::Ptr<engine::GameObject>>&
    ShopButtonsHighlights() const {
        return shopButtonsHighlights;
    }

private:
    void SetLinks();
    void CreateHighlights();
    void ActivateShopButtonsHighlights(bool active);
    // Marker and buy glow both hidden.
    void HideGuide();

    UIHighlightsManager* manager;
    engine::Ptr<ShopCategory> targetShopCategory;
    engine::Ptr<ShopItem> targetShopItem;
    std::vector<engine::Ptr<engine::GameObject>> shopButtons;
    engine::Ptr<engine::GameObject> buyShopButton;
    engine::Ptr<engine::GameObject> exitShopButton;
    std::vector<engine::Ptr<engine::GameObject>> shopButtonsHighlights;
    engine::Ptr<engine::GameObject> dinamicHighLights;
    engine::Ptr<engine::GameObject> buyButtonHighlits;
    bool isConditionDone = false;
    engine::Ptr<Highlighter> tempHighlighter;
};
