#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/HighlightBuyGameItem.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}
namespace Game::GlobalComponent::Qwest {
class BaseTask;
}

// The tutorial's guide over the interface: it runs one highlight at a time, so far the buy
// task's through the shop, and ends it once all its conditions are done or its quest fails.
class UIHighlightsManager : public engine::Component {
public:
    UIHighlightsManager() : hItem(std::make_unique<HighlightBuyGameItem>(*this)) {}
    // A copy guides nothing yet.
    UIHighlightsManager(const UIHighlightsManager& other);

    [[nodiscard]] static UIHighlightsManager* Instance() { return instance.get(); }
    [[nodiscard]] static bool InstanceExist() { return static_cast<bool>(instance); }

    void Awake() override { instance = this; }
    void OnDestroy() override;
    // Runs the current highlight while inited; ends it once all its conditions are done.
    void Update() override;

    // The buy highlight starts for the task; one still standing is ended first.
    void StartHighlightQuest(Game::GlobalComponent::Qwest::BaseTask* task);
    // The same for the item itself, as a buy task names it.
    void StartHighlightItem(int itemID);
    // The task's item was bought; nothing without a current highlight.
    void RequeirdConditionDone();
    // De-initialises and forgets the current highlight; nothing without one.
    void FinishedHighlightQuesst();

    [[nodiscard]] const std::vector<engine::Ptr<engine::GameObject>>& GetShopButtons() const {
        return m_ShopButtons;
    }
    [[nodiscard]] engine::GameObject* GetBuyShopButton() const { return m_BuyShopButton.get(); }
    [[nodiscard]] engine::GameObject* GetExitShopButton() const { return m_ExitShopButton.get(); }
    // The moving marker's template.
    [[nodiscard]] engine::GameObject* GetHighLightsPrefab() const {
        return dinamicHighLightsPrefab.get();
    }
    [[nodiscard]] engine::GameObject* GetButtonHighlitsPrefab() const {
        return buttonHighlitsPrefab.get();
    }
    [[nodiscard]] HighlightBase* CurrentHighlight() const { return currentHighlight; }
    [[nodiscard]] HighlightBuyGameItem& BuyItemHighlight() const { return *hItem; }
    [[nodiscard]] bool AllConditionDone() const { return allConditionDone; }

    // The buttons that lead into the shop.
    std::vector<engine::Ptr<engine::GameObject>> m_ShopButtons;
    engine::Ptr<engine::GameObject> m_BuyShopButton;
    engine::Ptr<engine::GameObject> m_ExitShopButton;
    engine::Ptr<engine::GameObject> dinamicHighLightsPrefab;
    // Carries a Highlighter.
    engine::Ptr<engine::GameObject> buttonHighlitsPrefab;

private:
    // The current highlight ended, the buy highlight made current.
    void Restart();

    static inline engine::Ptr<UIHighlightsManager> instance;

    std::unique_ptr<HighlightBuyGameItem> hItem;
    HighlightBase* currentHighlight = nullptr;
    bool allConditionDone = false;
};
