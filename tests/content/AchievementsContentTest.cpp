// The achievements in the real "Game": the robot shoots people with the fire touch until the
// kill achievement completes, with its pop-up and its reward panel; the pause menu's list
// then shows it done. And the menu's list, read from the hub template and the store.

#include "content/Content.h"
#include "content/scenes/Achievements.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/missions/KillAchievement.h"
#include "game/quests/AchievementPanelItem.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestCompletePanel.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/QualityManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/content/GameplayFixture.h"

#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

constexpr int CharacterLayer = 13;

// Adds targets, a held fire touch and a reader of achievement lists to the gameplay fixture. A
// test that needs earlier progress stores it in BaseProfile before it loads a scene, then compares
// the achievement objects with what the UI shows.
class AchievementsContentTest : public testing_support::GameplayFixture {
protected:
    void LoadGame() {
        // The qualified name calls the base version, which this one hides; without it the function
        // would call itself. A failed assertion here leaves only this helper, not the test that
        // called it.
        GameplayFixture::LoadGame();
        ASSERT_NE(root, nullptr);
        holder = root->GetComponent<WeaponController>();
        ASSERT_NE(holder, nullptr);
    }

    // A bystander ahead of the robot that one round kills.
    HitEntity* Bystander(const Vector3& ahead) {
        GameObject* object = GameObject::Create("Bystander");
        object->SetLayer(CharacterLayer);
        // At 1.5 above the robot's position, a box 3 high reaches from the robot's level up to 3.
        // It is also 3 wide, so the shots need no exact aim.
        object->transform()->SetPosition(root->transform()->position() + ahead);
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 3, 1));
        auto* man = object->AddComponent<HitEntity>();
        man->Faction = Faction::Civilian;
        man->Health->Setup(10.0f, 10.0f);
        return man;
    }

    // Finger 4 goes down on the fire button and stays there for the given time. The Step after the
    // release lets a frame see it, so that the next call with the same finger begins a new press.
    void HoldFire(float seconds) {
        engine::InputFeed::TouchBegan(4, {1180, 100});
        RunFor(seconds);
        engine::InputFeed::TouchEnded(4);
        Step();
    }

    // The lines of a list, by name.
    static std::vector<AchievementPanelItem*> Lines(GameObject* list) {
        std::vector<AchievementPanelItem*> lines;
        if (list == nullptr) {
            return lines;
        }
        // Only direct children are looked at, and those without the component are skipped. The
        // result keeps the order of the children, on which lines[0] in the kill test relies.
        for (int i = 0; i < list->transform()->childCount(); ++i) {
            if (auto* line = list->transform()
                                 ->GetChild(i)
                                 ->gameObject()
                                 ->GetComponent<AchievementPanelItem>()) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Null until LoadGame has run.
    WeaponController* holder = nullptr;
};

// Starts at 97 of 100 so that three real kills cross the target, then follows the completion from
// the achievement to the pop-up, the reward panel, the stored value and the pause menu.
TEST_F(AchievementsContentTest, ThePlayersHundredthKillCompletesTheKillAchievementWithItsReward) {
    // Ninety-seven people down in earlier sessions.
    BaseProfile::StoreValue(Achievement::SaveLoadAchievmentStruct(false, 97, 100), "Terminator");
    // Comes after the stored value, because the counter of 97 checked below has to be picked up
    // from it.
    LoadGame();
    GameEventManager& hub = GameEventManager::Instance();
    KillAchievement* kills = nullptr;
    for (const auto& achievement : hub.AllAchievements()) {
        if (achievement->achievementName == "Terminator") {
            // An achievement with this name but of another class gives null here and fails the
            // assertion below.
            kills = dynamic_cast<KillAchievement*>(achievement.get());
        }
    }
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->achiveParams.achiveCounter, 97);
    ArmWithPistol();

    std::vector<HitEntity*> people;
    // The three stand in a row 8, 10 and 12 ahead. Their boxes are 1 deep, which leaves a gap of 1
    // between neighbours.
    for (int i = 0; i < 3; ++i) {
        people.push_back(Bystander(Vector3(0, 1.5f, 8.0f + 2.0f * static_cast<float>(i))));
    }
    int dead = 0;
    // At most 30 presses of 0.3 s, so the test ends even when the shots miss.
    for (int shot = 0; shot < 30 && dead < 3; ++shot) {
        HoldFire(0.3f);
        for (HitEntity* man : people) {
            // The check for an active object counts a body once. Switching it off also clears the
            // way to the person standing behind.
            if (man->Dead && man->gameObject()->activeSelf()) {
                man->gameObject()->SetActive(false);
                ++dead;
            }
        }
    }
    ASSERT_EQ(dead, 3) << "every bystander shot";
    EXPECT_TRUE(kills->IsDone());
    GameObject* popUp = GameObject::Find(content::scenes::AchievementPopUpObject);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_EQ(
        popUp->transform()->Find("AchevmentNameText")->GetComponent<engine::ui::Text>()->text(),
        "Terminator");
    // The reward panel is separate from the pop-up, and both must be showing. The expected header
    // is Chinese for "achievement unlocked".
    auto& panel = Game::GlobalComponent::Qwest::QwestCompletePanel::Instance();
    EXPECT_TRUE(panel.RewardShown());
    EXPECT_EQ(panel.HeaderText->text(), "成就解锁");
    // Reads the same key that the test filled with isDone false, so true can only have been
    // written during this run.
    EXPECT_TRUE(
        BaseProfile::ResolveValueWitoutDefault<Achievement::SaveLoadAchievmentStruct>("Terminator")
            .isDone)
        << "saved at once";

    // The pause menu's list shows it done.
    // Found from the HUD: the pause panel is hidden until it opens.
    engine::Transform* pause = GameObject::Find("UI/Canvas/Game")->transform()->Find("PausePanel");
    ASSERT_NE(pause, nullptr);
    // The lines are read with no Step in between, so the list has to be filled by the time
    // SetActive returns.
    pause->gameObject()->SetActive(true);
    const auto lines = Lines(pause->Find("PauseMenu/Achievements")->gameObject());
    // One line for each achievement of the hub, finished or not.
    ASSERT_EQ(lines.size(), hub.AllAchievements().size());
    // Expects the finished achievement in the first line of the list.
    EXPECT_EQ(lines[0]->nameText->text(), "Terminator");
    EXPECT_TRUE(lines[0]->DoneContrainer->activeSelf());
    EXPECT_EQ(lines[0]->statusText->text(), "100 / 100");
}

// The target of a collection achievement must follow the number of items that the manager counts
// in the city, so adding or removing pickups there has to change both.
TEST_F(AchievementsContentTest, TheCollectionAchievementsCountTheCitysSets) {
    LoadGame();
    CollectionPickUpsManager* sets = CollectionPickUpsManager::Instance();
    ASSERT_NE(sets, nullptr);
    using Types = CollectionPickUpsManager::CollectionTypes;
    // Ties the name of each achievement to the kind of item it counts.
    const std::pair<const char*, Types> kinds[] = {{"FreshenerCollector", Types::Freshner},
                                                   {"FuelCollector", Types::Fuel},
                                                   {"WheelCollector", Types::Wheel}};
    for (const auto& [name, type] : kinds) {
        // Stays null when no achievement has the name; the assertion then prints which one is
        // absent.
        const Achievement* found = nullptr;
        for (const auto& achievement : GameEventManager::Instance().AllAchievements()) {
            if (achievement->achievementName == name) {
                found = achievement.get();
            }
        }
        ASSERT_NE(found, nullptr) << name;
        // Checked separately because with no items counted at all, 0 == 0 would satisfy the next
        // comparison.
        EXPECT_GT(found->achiveParams.achiveTarget, 0) << name;
        EXPECT_EQ(found->achiveParams.achiveTarget, sets->totalAmmount[type]) << name;
        EXPECT_EQ(found->achiveParams.achiveCounter, 0) << name;
    }
}

TEST_F(AchievementsContentTest, TheMenusListShowsProgressOnlyForStoredAchievements) {
    // The only achievement given a stored value, 3 of 10 and not done; it has to be there before
    // the menu loads.
    BaseProfile::StoreValue(Achievement::SaveLoadAchievmentStruct(false, 3, 10), "Shopaholic");
    world().LoadScene("Menu");
    Step();
    engine::Transform* found = GameObject::Find("Canvas")->transform()->Find("Achievements");
    ASSERT_NE(found, nullptr);
    GameObject* panel = found->gameObject();
    // The panel is switched on and given a frame before its lines are read.
    panel->SetActive(true);
    Step();
    const auto lines = Lines(panel->transform()->Find("List")->gameObject());
    GameObject* hub = world().GetTemplate(content::scenes::HubTemplate);
    // The expected number of lines comes from the hub template, so a new achievement there needs
    // no change here.
    ASSERT_EQ(lines.size(), hub->GetComponentsInChildren<Achievement>(true).size());
    // Counts the matching lines; without it the loop would also pass if the stored achievement
    // were not listed.
    int stored = 0;
    for (AchievementPanelItem* line : lines) {
        if (line->nameText->text() == "Shopaholic") {
            ++stored;
            EXPECT_TRUE(line->progressSlider->gameObject()->activeSelf());
            EXPECT_EQ(line->statusText->text(), "3 / 10");
            EXPECT_TRUE(line->NotDoneContainer->activeSelf());
        } else {
            // With nothing stored, a line shows neither progress nor a state: the slider and both
            // the done and the not-done marks are hidden.
            EXPECT_FALSE(line->progressSlider->gameObject()->activeSelf())
                << line->nameText->text();
            EXPECT_FALSE(line->DoneContrainer->activeSelf());
            EXPECT_FALSE(line->NotDoneContainer->activeSelf());
        }
    }
    EXPECT_EQ(stored, 1);
}

} // namespace
