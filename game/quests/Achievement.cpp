/*
 * Keeps an achievement's progress as one value in the save store under its name, and runs what
 * happens when it is earned. The start-up order matters: Init sets the empty state, and LoadAchiev
 * then uses that state as the fallback for a name with nothing stored. AchievComplite marks and
 * saves the result first, then goes through pop-up, sound and reward, each of which can be absent
 * without stopping the ones after it.
 */
#include "game/quests/Achievement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BaseProfile.h"
#include "game/core/PointSoundManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/quests/QwestHooks.h"
#include "game/quests/UniversalReward.h"

void Achievement::SaveLoadAchievmentStruct::Reflect(
    engine::TypeBuilder<SaveLoadAchievmentStruct>& type) {
    type.Name("Achievement+SaveLoadAchievmentStruct")
        .ValueType()
        .Field("isDone", &SaveLoadAchievmentStruct::isDone)
        .Field("achiveCounter", &SaveLoadAchievmentStruct::achiveCounter)
        .Field("achiveTarget", &SaveLoadAchievmentStruct::achiveTarget);
}

void Achievement::Init() {
    achiveParams = SaveLoadAchievmentStruct(false, 0, 0);
}

void Achievement::SaveAchiev() {
    BaseProfile::StoreValue(achiveParams, achievementName);
}

void Achievement::LoadAchiev() {
    // A new achievement starts from what Init set; a stored one keeps its stored target.
    achiveParams = BaseProfile::ResolveValue(achievementName, achiveParams);
}

void Achievement::AchievComplite() {
    // Set before the hub is told and before the save, so both see the achievement as done.
    achiveParams.isDone = true;
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    if (hub != nullptr) {
        hub->AchievementDone(*this);
    }
    SaveAchiev();

    // Without the pop-up the achievement still counts as done and still pays.
    engine::GameObject* popUp = hub != nullptr ? hub->achievmentUI.get() : nullptr;
    // Both children must exist; with either missing the pop-up stays as it was and an error is
    // logged.
    engine::Transform* picture = popUp != nullptr ? popUp->transform()->Find("Picture") : nullptr;
    engine::Transform* name =
        popUp != nullptr ? popUp->transform()->Find("AchevmentNameText") : nullptr;
    if (popUp == nullptr || picture == nullptr || name == nullptr) {
        engine::Log::Error("Achievement " + achievementName +
                           ": no pop-up with \"Picture\" and \"AchevmentNameText\"");
    } else {
        popUp->SetActive(true);
        auto* image = picture->GetComponent<engine::ui::Image>();
        if (achievementPicture && image != nullptr) {
            picture->gameObject()->SetActive(true);
            image->SetSprite(achievementPicture);
        } else {
            // The pop-up belongs to the hub and is shared by its achievements, so a missing
            // picture hides the slot rather than leave an earlier one's sprite.
            picture->gameObject()->SetActive(false);
        }
        if (auto* text = name->GetComponent<engine::ui::Text>()) {
            text->SetText(achievementName);
        }
    }

    if (PointSoundManager* sounds = PointSoundManager::Instance()) {
        sounds->PlaySoundAtPoint(QwestHooks::Get().PlayerPosition(), TypeOfSound::GetAchievment);
    }
    // Paid first, so the panel describes a reward that has already been given.
    if (Rewards) {
        Rewards->GiveReward();
        if (auto* panel = Game::GlobalComponent::Qwest::QwestCompletePanel::InstanceOrNull()) {
            panel->ShowCompletedQwestInfo(RewardHeader, *Rewards);
        }
    }
}
