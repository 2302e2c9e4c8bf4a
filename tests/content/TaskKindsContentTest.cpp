// The task kinds in the real "Game": the robot walks into the Collector's start, shoots a
// pedestrian down with the fire touch, walks over the case it dropped and is paid; it walks
// into the Rampage and shoots five people down with the shotgun the task lends it.

#include "content/Content.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/missions/CollectItemsTask.h"
#include "game/missions/MassacreTask.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QuestPickUp.h"
#include "game/quests/Qwest.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/QualityManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/content/GameplayFixture.h"

#include <span>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
namespace Q = Game::GlobalComponent::Qwest;

class TaskKindsContentTest : public testing_support::GameplayFixture {
protected:
    // The pool fills a fixed buffer and returns how many entries it wrote, and the resize cuts off
    // the unused rest: with one case on the ground, sixteen nulls shrink to one pointer. Cutting
    // first also keeps the filter from calling through a null. No more than 16 items can be seen.
    static std::vector<QuestPickUp*> LyingItems() {
        std::vector<QuestPickUp*> items(16, nullptr);
        items.resize(static_cast<std::size_t>(
            PoolManager::Instance().GetItemInUse<QuestPickUp>(std::span<QuestPickUp*>(items))));
        std::erase_if(items, [](QuestPickUp* p) { return !p->gameObject()->activeInHierarchy(); });
        return items;
    }
};

TEST_F(TaskKindsContentTest, TheRobotShootsAPedestrianDownAndWalksOverTheCaseItDropped) {
    LoadGame();
    GameEventManager& hub = GameEventManager::Instance();
    MoveRobot({3.0f, 0.0f, -38.0f});
    // Only the place matters here, so no input is played. The wait ends with the first active
    // quest and gives up after 30 frames.
    for (int frame = 0; frame < 30 && hub.ActiveQwests.empty(); ++frame) {
        Step();
    }
    ASSERT_EQ(hub.ActiveQwests.size(), 1u) << "the Collector's start";
    const auto collector = hub.ActiveQwests.front();
    EXPECT_EQ(collector->Name, "Collector");
    // The cast gives null when the current task is of another kind, so the assertion after it
    // checks the kind as well as the presence.
    auto* task = dynamic_cast<Q::CollectItemsTask*>(collector->GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_NE(GameObject::Find("SearchProcessing_CollectItemsTask"), nullptr);

    // The fight takes place 8 m further along z than the start. With the robot at z = -30 the
    // pedestrian appears at about z = -22, straight ahead for the later walk along the same line.
    MoveRobot({3.0f, 0.0f, -30.0f});
    ArmWithPistol();
    auto* pedestrian = PoolManager::Instance().GetFromPool<HumanoidStatusNPC>(
        world().GetTemplate(content::scenes::PedestrianNpcTemplate),
        root->transform()->position() + Vector3(0.0f, 0.0f, 8.0f), engine::Quaternion::identity);
    ASSERT_NE(pedestrian, nullptr);
    // At most 20 bursts of half a second, so 10 s of fire. Death is looked at between bursts, and
    // the assertion below tells a kill from a loop that ran out.
    for (int burst = 0; burst < 20 && !pedestrian->Dead; ++burst) {
        HoldFire(0.5f);
    }
    ASSERT_TRUE(pedestrian->Dead) << "the fire touch shot it down";
    const std::vector<QuestPickUp*> dropped = LyingItems();
    ASSERT_EQ(dropped.size(), 1u) << "a civilian's kill drops the case";
    QuestPickUp* item = dropped.front();
    EXPECT_EQ(item->type, Q::QwestPickupType::Case);
    EXPECT_EQ(item->RelatedTask, task);

    // Read after the kill and before the walk, so that money gained by the shooting cannot pass
    // for the quest's 200.
    const int before = PlayerInfoManager::Money();
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}]
    })"));
    // The stick stays pushed until the quest leaves the active list. The limit of 200 frames turns
    // a missed case into a failed check instead of an endless walk.
    for (int frame = 0; frame < 200 && !hub.ActiveQwests.empty(); ++frame) {
        Step();
    }
    engine::InputScript::Stop();
    EXPECT_TRUE(hub.ActiveQwests.empty()) << "the case walked over completes the quest";
    // The item is a pooled object, so the pointer can still be asked about after the pick-up: it
    // has to be back in the pool, not merely hidden.
    EXPECT_FALSE(PoolManager::Instance().IsInUse(item->gameObject()));
    EXPECT_GE(PlayerInfoManager::Money(), before + 200);
    // The search object is given one more frame to go after the quest has ended.
    Step();
    EXPECT_EQ(GameObject::Find("SearchProcessing_CollectItemsTask"), nullptr);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(TaskKindsContentTest, TheRobotTakesTheRampageAndShootsFivePeopleWithTheLentShotgun) {
    LoadGame();
    GameEventManager& hub = GameEventManager::Instance();
    auto* holder = root->GetComponent<WeaponController>();
    ASSERT_NE(holder, nullptr);
    const int mainSlot = holder->WeaponSet.FirstSlotOfType(WeaponSlotTypes::Main);
    ASSERT_GE(mainSlot, 0);
    // Kept before the task swaps the slot's weapon. The end of the test compares this pointer, so
    // an equal weapon in another object would not do.
    const Weapon* ownMain = holder->WeaponSet.WeaponInSlot(mainSlot);

    MoveRobot({40.0f, 0.0f, -51.0f});
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}]
    })"));
    // The robot walks into the start on its own, and the loop stops in the frame in which the
    // quest becomes active.
    for (int frame = 0; frame < 300 && hub.ActiveQwests.empty(); ++frame) {
        Step();
    }
    // The stick let go again.
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 0}]
    })"));
    RunFor(0.5f);
    engine::InputScript::Stop();
    ASSERT_EQ(hub.ActiveQwests.size(), 1u) << "the Rampage's start";
    const auto rampage = hub.ActiveQwests.front();
    EXPECT_EQ(rampage->Name, "Rampage");
    auto* task = dynamic_cast<Q::MassacreTask*>(rampage->GetCurrentTask());
    ASSERT_NE(task, nullptr);
    EXPECT_TRUE(hub.MassacreTaskActive);
    ASSERT_NE(holder->CurrentWeapon(), nullptr);
    EXPECT_EQ(holder->CurrentWeapon()->WeaponNameInList, WeaponNameList::Shotgun);
    EXPECT_TRUE(holder->WeaponSet.Locked);
    // The request is made while the set is locked, and the shotgun must still be the weapon in
    // hand afterwards.
    holder->ChooseSlot(0);
    EXPECT_EQ(holder->CurrentWeapon()->WeaponNameInList, WeaponNameList::Shotgun)
        << "the set is locked";

    const int money = PlayerInfoManager::Money();
    int killed = 0;
    // Five kills are needed and 15 pedestrians allowed, so up to ten may survive or go uncounted.
    // The loop ends early when the fifth kill completes the quest.
    for (int victim = 0; victim < 15 && !hub.ActiveQwests.empty(); ++victim) {
        // Placed 5 m along the robot's own forward direction, so each victim stands before the gun
        // whichever way the robot has turned since the last one.
        auto* pedestrian = PoolManager::Instance().GetFromPool<HumanoidStatusNPC>(
            world().GetTemplate(content::scenes::PedestrianNpcTemplate),
            root->transform()->position() + root->transform()->forward() * 5.0f,
            engine::Quaternion::identity);
        ASSERT_NE(pedestrian, nullptr);
        // Each victim gets at most 8 bursts of 0.4 s, 3.2 s of fire, before the next one is
        // brought in.
        for (int burst = 0; burst < 8 && !pedestrian->Dead; ++burst) {
            HoldFire(0.4f);
        }
        // This tally only feeds the failure message. The task keeps its own count, which is the
        // one compared below.
        killed += pedestrian->Dead ? 1 : 0;
        // The status is read only while the quest is active, as the last kill ends it. The text is
        // compared from its first line break on: after two kills that tail must be "\nKilled
        // 2/5", with both spaces.
        if (!hub.ActiveQwests.empty()) {
            EXPECT_EQ(task->TaskStatus().substr(task->TaskStatus().find('\n')),
                      "\nKilled  " + std::to_string(task->VictimsCount()) + "/5");
        }
    }
    EXPECT_TRUE(hub.ActiveQwests.empty()) << killed << " shot down";
    EXPECT_GE(PlayerInfoManager::Money(), money + 500);
    EXPECT_FALSE(hub.MassacreTaskActive);
    EXPECT_FALSE(holder->WeaponSet.Locked);
    EXPECT_EQ(holder->WeaponSet.WeaponInSlot(mainSlot), ownMain) << "the slot's own weapon back";
    // Forgiven at the fifth kill (whose own crime may still count after it): no longer hunted.
    EXPECT_GT(FactionsManager::Instance().GetPlayerRelationsValue(
                  Game::Character::CharacterController::Faction::Police),
              PlayerRelations::HostileRelationsTreshold);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
