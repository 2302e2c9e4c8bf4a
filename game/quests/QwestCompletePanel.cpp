/*
 * Builds the reward lines, shows them with the game paused, and takes the panel down after a fade.
 * ShowCompletedQwestInfo fills the container from the pool and sets rewardShow. HideQwestInfo
 * either closes at once or sets hiding, fires the animator's trigger and starts a routine that
 * calls FinishHiding when the wait is over. Both ways end in Close, which turns the back buttons
 * on again and clears the flags. The flag timeWasFreezed marks a pause as the panel's own, so that
 * Close ends no pause that was made elsewhere.
 */
#include "game/quests/QwestCompletePanel.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/quests/QwestCompleteLineContent.h"
#include "game/quests/UniversalReward.h"
#include "game/shop/GameItem.h"
#include "game/shop/ItemsManager.h"
#include "game/ui/BackButton.h"

#include <stdexcept>
#include <vector>

namespace Game::GlobalComponent::Qwest {

namespace {

// The fade is done once the group's alpha is down to this.
constexpr float FadedAlpha = 0.1f;
// The panel's animator starts its fade on this trigger.
constexpr const char* FadeTrigger = "Close";
// A fade that has not brought the alpha down by then (a clip that never gets there) closes
// the panel anyway: the game must not stay paused behind it.
constexpr float LongestFade = 2.0f;

// The animator on the group's object that can fade it: on, with the fade trigger.
engine::Animator* FadingAnimator(const engine::CanvasGroup* group) {
    // A null group gives a null animator, so a caller that gets an animator back may use the group
    // without checking it again.
    engine::Animator* animator =
        group != nullptr ? group->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr || !animator->isActiveAndEnabled()) {
        return nullptr;
    }
    // Both the name and the kind must match: a bool parameter called "Close" would not count, and
    // the panel would then close without a fade.
    for (const auto& parameter : animator->parameters()) {
        if (parameter.name == FadeTrigger &&
            parameter.type == engine::AnimatorControllerParameterType::Trigger) {
            return animator;
        }
    }
    return nullptr;
}

engine::Routine HideAfterFade(engine::Ptr<QwestCompletePanel> self,
                              engine::Ptr<engine::CanvasGroup> group) {
    float waited = 0.0f;
    while (true) {
        co_await engine::WaitForEndOfFrame();
        // Unscaled time keeps counting while the game is paused, so the limit is reached even if
        // scaled time stands still. With frames of 0.02 s the wait ends after about 100 of them.
        waited += engine::Time::unscaledDeltaTime();
        // The group and the panel are looked up anew each frame because either may be destroyed
        // during the wait. A lost group still closes the panel; a lost panel leaves nothing to do.
        engine::CanvasGroup* fading = group.get();
        if (self.get() == nullptr || fading == nullptr || fading->alpha() <= FadedAlpha ||
            waited >= LongestFade) {
            break;
        }
    }
    if (QwestCompletePanel* panel = self.get()) {
        panel->FinishHiding();
    }
}

} // namespace

void QwestCompletePanel::RegisterMethods(engine::MethodTable& table) {
    table.Add("HideQwestInfo", &QwestCompletePanel::HideQwestInfo);
}

QwestCompletePanel& QwestCompletePanel::Instance() {
    if (!instance) {
        throw std::runtime_error("Qwest Complete Panel Not Find");
    }
    return *instance;
}

void QwestCompletePanel::Awake() {
    instance = this;
}

void QwestCompletePanel::ShowCompletedQwestInfo(const std::string& headerMessage,
                                                const UniversalReward& reward) {
    if (!reward.IsHaveReward()) {
        return;
    }
    // A reward that arrives during a fade takes the panel back: FinishHiding, called when the
    // running wait ends, closes nothing while hiding is false.
    hiding = false;
    if (engine::RectTransform* panel = MissionCompletePanel.get()) {
        panel->gameObject()->SetActive(true);
    }
    BackButton::ChangeBackButtonsStatus(false);
    if (engine::ui::Text* header = HeaderText.get()) {
        header->SetText(headerMessage);
    }
    if (engine::Transform* container = ContentContainer.get()) {
        // The children are gathered before the first one is returned, because a return that
        // changes the line's parent would shift the indices of those still to be visited.
        std::vector<engine::GameObject*> lines;
        for (int i = 0; i < container->childCount(); ++i) {
            lines.push_back(container->GetChild(i)->gameObject());
        }
        for (engine::GameObject* line : lines) {
            PoolManager::Instance().ReturnToPool(line);
        }
    }
    // Lines are built by appending: the optimiser's string checks mistake "+" + text for an
    // overlapping copy.
    const auto line = [](const char* sign, const std::string& value, const char* what) {
        std::string text(sign);
        text += value;
        text += what;
        return text;
    };
    // Zero or negative amounts get no line. A MoneyReward of 50 with RewardInGems set reads "+50
    // 宝石！"; without it the text comes from MoneyText.
    if (reward.MoneyReward > 0) {
        AddTextInfo(reward.RewardInGems ? line("+", std::to_string(reward.MoneyReward), " 宝石！")
                                        : line("+", reward.MoneyText(), " 代币!"),
                    engine::Color::white);
    }
    if (reward.ExperienceReward > 0) {
        AddTextInfo(line("+", reward.ExperienceText(), " 经验！"), engine::Color::white);
    }
    if (const ItemsManager* items = ItemsManager::Instance()) {
        if (const GameItem* item = items->GetItem(reward.ItemRewardID)) {
            AddImageInfo(item->ShopVariables.ItemIcon);
        }
    }
    // Only the direction of the change is shown, not its size: -5 gives a red line with "-" and
    // the faction's name, and 0 gives no line.
    for (const FactionRelationReward& relation : reward.RelationRewards) {
        const std::string faction(engine::EnumName(relation.Faction));
        if (relation.ChangeRelationValue > 0.0f) {
            AddTextInfo(line("+", faction, " 关系"), engine::Color::green);
        } else if (relation.ChangeRelationValue < 0.0f) {
            AddTextInfo(line("-", faction, " 关系"), engine::Color::red);
        }
    }
    // A game that is already paused keeps its pause with whoever made it; the flag stays as it
    // was, so Close does not resume on another's behalf.
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFreezed = true;
    }
    rewardShow = true;
}

void QwestCompletePanel::Update() {
    // Something else (a dialog's end) let time run again while the panel shows: the panel
    // stops it, and then owns that pause.
    if (rewardShow && !hiding && !timeWasFreezed && !GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFreezed = true;
    }
}

void QwestCompletePanel::HideQwestInfo() {
    // Repeated presses during the fade are ignored, so one fade has one trigger and one waiting
    // routine.
    if (!rewardShow || hiding) {
        return;
    }
    engine::CanvasGroup* group = CanvasGroup.get();
    engine::Animator* animator = FadingAnimator(group);
    // The animator is tested first because a null group also yields a null animator. A group
    // already at or below the limit has nothing left to fade.
    if (animator == nullptr || group->alpha() <= FadedAlpha) {
        Close();
        return;
    }
    // Setting this before the routine starts lets FinishHiding accept the end of the wait, and
    // keeps Update from pausing again during the fade.
    hiding = true;
    animator->SetTrigger(FadeTrigger);
    StartRoutine(HideAfterFade(this, CanvasGroup));
}

void QwestCompletePanel::FinishHiding() {
    if (rewardShow && hiding) {
        Close();
    }
}

void QwestCompletePanel::Close() {
    if (timeWasFreezed) {
        GameplayUtils::ResumeGame();
        timeWasFreezed = false;
    }
    BackButton::ChangeBackButtonsStatus(true);
    if (engine::RectTransform* panel = MissionCompletePanel.get()) {
        panel->gameObject()->SetActive(false);
    }
    rewardShow = false;
    hiding = false;
}

void QwestCompletePanel::AddTextInfo(const std::string& text, const engine::Color& color) {
    if (QwestCompleteLineContent* line = CreateNewLine(LineWithTextSample.get())) {
        if (engine::ui::Text* shown = line->TextSample.get()) {
            shown->SetText(text);
            shown->SetColor(color);
        }
    }
}

void QwestCompletePanel::AddImageInfo(const std::shared_ptr<engine::Sprite>& sprite) {
    if (QwestCompleteLineContent* line = CreateNewLine(LineWithImageSample.get())) {
        if (engine::ui::Image* shown = line->ImageSample.get()) {
            shown->SetSprite(sprite);
        }
    }
}

// Takes a line from the pool and puts it under the container. A missing sample gives null, and the
// callers then leave that line out.
QwestCompleteLineContent* QwestCompletePanel::CreateNewLine(QwestCompleteLineContent* sample) {
    if (sample == nullptr) {
        return nullptr;
    }
    QwestCompleteLineContent* line = PoolManager::Instance().GetFromPool(sample);
    line->transform()->SetParent(ContentContainer.get());
    // Set after the parent, so that the line has a local scale of one whatever the pool or the
    // change of parent left on it.
    line->transform()->SetLocalScale(engine::Vector3::one);
    return line;
}

} // namespace Game::GlobalComponent::Qwest
