#include "game/quests/QwestCompletePanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/quests/QwestCompleteLineContent.h"
#include "game/quests/UniversalReward.h"
#include "game/ui/BackButton.h"

#include <stdexcept>
#include <vector>

namespace Game::GlobalComponent::Qwest {

namespace {

// The fade is done once the group's alpha is down to this.
constexpr float FadedAlpha = 0.1f;

engine::Routine HideAfterFade(engine::Ptr<QwestCompletePanel> self,
                              engine::Ptr<engine::CanvasGroup> group) {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        engine::CanvasGroup* fading = group.get();
        if (self.get() == nullptr || fading == nullptr || fading->alpha() <= FadedAlpha) {
            break;
        }
    }
    if (QwestCompletePanel* panel = self.get()) {
        panel->HideQwestInfo();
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
    hiding = false;
    if (engine::RectTransform* panel = MissionCompletePanel.get()) {
        panel->gameObject()->SetActive(true);
    }
    BackButton::ChangeBackButtonsStatus(false);
    if (engine::ui::Text* header = HeaderText.get()) {
        header->SetText(headerMessage);
    }
    if (engine::Transform* container = ContentContainer.get()) {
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
    if (reward.MoneyReward > 0) {
        AddTextInfo(reward.RewardInGems ? line("+", std::to_string(reward.MoneyReward), " 宝石！")
                                        : line("+", reward.MoneyText(), " 代币!"),
                    engine::Color::white);
    }
    if (reward.ExperienceReward > 0) {
        AddTextInfo(line("+", reward.ExperienceText(), " 经验！"), engine::Color::white);
    }
    for (const FactionRelationReward& relation : reward.RelationRewards) {
        const std::string faction(engine::EnumName(relation.Faction));
        if (relation.ChangeRelationValue > 0.0f) {
            AddTextInfo(line("+", faction, " 关系"), engine::Color::green);
        } else if (relation.ChangeRelationValue < 0.0f) {
            AddTextInfo(line("-", faction, " 关系"), engine::Color::red);
        }
    }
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
    if (!rewardShow) {
        return;
    }
    if (!hiding && Fades()) {
        hiding = true;
        StartRoutine(HideAfterFade(this, CanvasGroup));
        return;
    }
    Close();
}

bool QwestCompletePanel::Fades() const {
    const engine::CanvasGroup* group = CanvasGroup.get();
    if (group == nullptr || group->alpha() <= FadedAlpha) {
        return false;
    }
    const engine::Animator* animator = group->GetComponent<engine::Animator>();
    return animator != nullptr && animator->isActiveAndEnabled();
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

QwestCompleteLineContent* QwestCompletePanel::CreateNewLine(QwestCompleteLineContent* sample) {
    if (sample == nullptr) {
        return nullptr;
    }
    QwestCompleteLineContent* line = PoolManager::Instance().GetFromPool(sample);
    line->transform()->SetParent(ContentContainer.get());
    line->transform()->SetLocalScale(engine::Vector3::one);
    return line;
}

} // namespace Game::GlobalComponent::Qwest
