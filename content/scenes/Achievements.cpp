#include "content/scenes/Achievements.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/missions/CarThiefAchievement.h"
#include "game/missions/DieAchievment.h"
#include "game/missions/DrownTankAchievement.h"
#include "game/missions/GetLevellAchievement.h"
#include "game/missions/GetStoreAchievement.h"
#include "game/missions/KillAchievement.h"
#include "game/missions/SuicideAchievment.h"
#include "game/missions/TaxiDriverAchievement.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/UniversalReward.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using Reward = Game::GlobalComponent::Qwest::UniversalReward;

std::shared_ptr<Reward> Money(int amount, bool gems = false) {
    auto reward = std::make_shared<Reward>();
    reward->MoneyReward = amount;
    reward->RewardInGems = gems;
    return reward;
}

// One achievement object of kind T under the holder; the name is its save key.
template <class T>
T* Add(GameObject& holder, const char* name, const char* description, const engine::Color& icon,
       std::shared_ptr<Reward> reward) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(holder.transform(), false);
    auto* achievement = object->AddComponent<T>();
    achievement->achievementName = name;
    achievement->achievementDiscription = description;
    achievement->achievementPicture = content::ui::SolidSprite(icon);
    achievement->Rewards = std::move(reward);
    return achievement;
}

// The one set of achievements, so that the game's list and the menu's list name the same.
void AchievementSet(GameObject& holder) {
    const engine::Color red(0.8f, 0.2f, 0.2f, 1.0f);
    const engine::Color gold(0.9f, 0.75f, 0.2f, 1.0f);
    const engine::Color blue(0.2f, 0.4f, 0.9f, 1.0f);
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    Add<KillAchievement>(holder, "Terminator", "Kill 100 people", red, Money(1000));
    Add<GetStoreAchievement>(holder, "Shopaholic", "Buy 10 things in the shop", gold,
                             Money(5, true));
    Add<DieAchievment>(holder, "Immortal", "Die 30 times", grey, nullptr);
    Add<GetLevellAchievement>(holder, "Veteran", "Reach level 25", gold, Money(10, true));
    Add<DrownTankAchievement>(holder, "Submariner", "Drown a tank", blue, Money(500));
    auto* suicide =
        Add<SuicideAchievment>(holder, "Stuntman", "Drown, fall and blow up", grey, Money(300));
    suicide->deathYouNeed = {DethType::Drowing, DethType::Falling, DethType::Explosion};
    auto* thief = Add<CarThiefAchievement>(holder, "CarThief", "Drive every car of the city", red,
                                           Money(1500));
    thief->carsYouNeed = {VehicleList::Universal, VehicleList::Taxi, VehicleList::Police,
                          VehicleList::Musclecar, VehicleList::Van,  VehicleList::Ambulance,
                          VehicleList::Firetruck};
    Add<TaxiDriverAchievement>(holder, "TaxiDriver", "Drive a taxi for 10 minutes", gold,
                               Money(800));
}

engine::ui::Text* TextOn(GameObject* object) {
    auto* text = object->AddComponent<engine::ui::Text>();
    text->alignment = engine::TextAnchor::MiddleLeft;
    text->SetRaycastTarget(false);
    return text;
}

} // namespace

void RegisterAchievementTemplates(engine::World& world) {
    // The menu reads the achievements of this copy of the hub; it never runs.
    world.RegisterTemplate(HubTemplate, [](GameObject& root) {
        root.AddComponent<GameEventManager>();
        AchievementSet(root);
    });
}

void BuildAchievements(engine::Scene& scene, GameObject& managers) {
    auto* hub = managers.GetComponent<GameEventManager>();
    GameObject* game = GameObject::Find("UI/Canvas/Game");
    if (hub == nullptr || game == nullptr) {
        engine::Log::Error("Achievements: no hub or no HUD");
        return;
    }
    GameObject* holder = GameObject::Create("Achievements", scene);
    holder->transform()->SetParent(managers.transform(), false);
    AchievementSet(*holder);

    // The banner along the top that a completed achievement shows.
    GameObject* popUp =
        content::ui::Panel(scene, "AchievementPopUp", game, {0.0f, 280.0f}, {520.0f, 110.0f});
    popUp->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
    popUp->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    GameObject* picture =
        content::ui::Panel(scene, "Picture", popUp, {-200.0f, 0.0f}, {90.0f, 90.0f});
    picture->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    GameObject* name =
        content::ui::Panel(scene, "AchevmentNameText", popUp, {50.0f, 0.0f}, {380.0f, 90.0f});
    TextOn(name)->fontSize = 36;
    popUp->SetActive(false);
    hub->achievmentUI = popUp;
}

} // namespace content::scenes
