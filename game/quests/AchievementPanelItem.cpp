/*
 * Fills one list line from an achievement's data, skipping each widget that is not assigned. The
 * overload for a live achievement copies its fields into an AchievmentInfo with full info switched
 * on and passes it to the other overload, so both routes share the same display rules.
 */
#include "game/quests/AchievementPanelItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/quests/Achievement.h"
#include "game/quests/AchievmentInfo.h"

void AchievementPanelItem::Init(const Achievement& achievement) {
    AchievmentInfo info;
    info.id = achievement.achievementName;
    info.description = achievement.achievementDiscription;
    info.icon = achievement.achievementPicture;
    info.isDone = achievement.achiveParams.isDone;
    info.currentProgress = achievement.achiveParams.achiveCounter;
    info.targetValue = achievement.achiveParams.achiveTarget;
    info.showFullInfo = true;
    Init(info);
}

void AchievementPanelItem::Init(const AchievmentInfo& info) {
    if (nameText) {
        nameText->SetText(info.id);
    }
    if (descriptionText) {
        descriptionText->SetText(info.description);
    }
    if (icon) {
        icon->SetSprite(info.icon);
    }
    // A target of 0 gives the slider no range, so progress is not shown. With counter 3 and target
    // 10 the slider runs from 0 to 10 and stands at 3, and the text reads 3 / 10.
    const bool progress = info.showFullInfo && info.targetValue != 0;
    if (progressSlider) {
        progressSlider->gameObject()->SetActive(progress);
        if (progress) {
            progressSlider->SetMinValue(0.0f);
            progressSlider->SetMaxValue(static_cast<float>(info.targetValue));
            progressSlider->SetValueWithoutNotify(static_cast<float>(info.currentProgress));
            progressSlider->SetInteractable(false);
        }
    }
    if (statusText && progress) {
        statusText->SetText(std::to_string(info.currentProgress) + " / " +
                            std::to_string(info.targetValue));
    }
    if (DoneContrainer) {
        DoneContrainer->SetActive(info.showFullInfo && info.isDone);
    }
    // Without full info neither container shows, since whether it is done is not known.
    if (NotDoneContainer) {
        NotDoneContainer->SetActive(info.showFullInfo && !info.isDone);
    }
}
