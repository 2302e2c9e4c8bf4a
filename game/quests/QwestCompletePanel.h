#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class RectTransform;
class Sprite;
class Transform;
} // namespace engine

namespace engine::ui {
class Text;
}

namespace Game::GlobalComponent::Qwest {

class QwestCompleteLineContent;
class UniversalReward;

// The reward panel of a completed quest or achievement: a header and one pooled line per
// reward. It keeps the game paused while it shows; closing fades it out and resumes a pause
// the panel made itself.
class QwestCompletePanel : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);
    // Throws "Qwest Complete Panel Not Find" when none was set.
    [[nodiscard]] static QwestCompletePanel& Instance();
    [[nodiscard]] static QwestCompletePanel* InstanceOrNull() { return instance.get(); }

    void Awake() override;
    void Update() override;

    // Nothing for an empty reward.
    void ShowCompletedQwestInfo(const std::string& headerMessage, const UniversalReward& reward);
    // Bound to the close control: the animator's "Close" trigger starts the fade, and once
    // it brings the alpha to 0.1 (at once without a fading animator, at the latest after 2 s)
    // the panel hides and a pause it made ends.
    void HideQwestInfo();
    // The end of the fade's wait.
    void FinishHiding();

    void AddTextInfo(const std::string& text, const engine::Color& color);
    void AddImageInfo(const std::shared_ptr<engine::Sprite>& sprite);
    QwestCompleteLineContent* CreateNewLine(QwestCompleteLineContent* sample);

    [[nodiscard]] bool RewardShown() const { return rewardShow; }

    float DeactivateDelay = 0.0f;
    engine::Ptr<engine::CanvasGroup> CanvasGroup;
    engine::Ptr<engine::RectTransform> MissionCompletePanel;
    engine::Ptr<engine::Transform> ContentContainer;
    engine::Ptr<QwestCompleteLineContent> LineWithTextSample;
    engine::Ptr<QwestCompleteLineContent> LineWithImageSample;
    engine::Ptr<engine::ui::Text> HeaderText;

private:
    void Close();

    bool timeWasFreezed = false;
    bool rewardShow = false;
    bool hiding = false;

    static inline engine::Ptr<QwestCompletePanel> instance;
};

} // namespace Game::GlobalComponent::Qwest
