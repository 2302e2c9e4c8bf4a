// The pick-ups in the real "Game": a pedestrian shot down by the fire touch drops money that
// the robot walks over; the collectible sets lie at their spots, and a collected one stays
// gone when the game is started again.

#include "content/Content.h"
#include "content/scenes/HudWidgets.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PickUps.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Vehicles.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerInteractionsManager.h"
#include "game/characters/TargetManager.h"
#include "game/characters/UseMedic.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/ObjectRespawner.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/CollectionPickup.h"
#include "game/quests/MoneyPickup.h"
#include "game/quests/PickUpManager.h"
#include "game/shop/GameItem.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/store/StuffManager.h"
#include "game/ui/QualityManager.h"
#include "game/vehicles/DrivableCar.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/content/GameplayFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::Player;
using Sets = CollectionPickUpsManager::CollectionTypes;

// Adds one query to the shared gameplay fixture: the money lying in the world. Each test loads
// "Game" itself, brings the robot and a pick-up together and steps the world, so that the taking
// happens in the running game; the checks then read the managers.
class PickUpsContentTest : public testing_support::GameplayFixture {
protected:
    // The pool fills a buffer of 64 slots and its return value cuts the list to the filled part,
    // so the filter below meets no null slot. The vector only borrows the items; the pool keeps
    // them.
    static std::vector<MoneyPickup*> LyingMoney() {
        std::vector<MoneyPickup*> items(64, nullptr);
        items.resize(static_cast<std::size_t>(
            PoolManager::Instance().GetItemInUse<MoneyPickup>(std::span<MoneyPickup*>(items))));
        // In use by the pool does not yet mean visible: with three in use and one of them switched
        // off, two are returned.
        std::erase_if(items, [](MoneyPickup* p) { return !p->gameObject()->activeInHierarchy(); });
        return items;
    }
};

TEST_F(PickUpsContentTest, AShotPedestrianDropsMoneyThatTheRobotWalksOverAndBanks) {
    LoadGame();
    // The open street south of the start, clear of the city's spots.
    MoveRobot({3.0f, 0.0f, -30.0f});
    ArmWithPistol();
    // The victim stands 8 m along +z from the robot. Nothing aims afterwards, so this placement is
    // what brings it into the line of fire.
    auto* pedestrian = PoolManager::Instance().GetFromPool<HumanoidStatusNPC>(
        world().GetTemplate(content::scenes::PedestrianNpcTemplate),
        root->transform()->position() + Vector3(0.0f, 0.0f, 8.0f), engine::Quaternion::identity);
    ASSERT_NE(pedestrian, nullptr);
    // With none lying beforehand, the one item found after the death must come from this
    // pedestrian.
    ASSERT_TRUE(LyingMoney().empty());
    // At most 20 bursts of half a second, 10 s of fire in all. The loop ends early on death, and
    // the assertion after it catches the case where the bursts ran out.
    for (int burst = 0; burst < 20 && !pedestrian->Dead; ++burst) {
        HoldFire(0.5f);
    }
    ASSERT_TRUE(pedestrian->Dead) << "the fire touch shot it down";
    const std::vector<MoneyPickup*> dropped = LyingMoney();
    ASSERT_EQ(dropped.size(), 1u) << "a healthy robot's victim drops money";
    EXPECT_FALSE(log().Contains(engine::LogLevel::Error, "Pickup Money not assigned!"));
    // Held across the take: the loop and the checks below still read its active state, so they
    // depend on a taken item being switched off and not destroyed.
    MoneyPickup* money = dropped.front();
    ASSERT_EQ(PickUpManager::Instance()->dropedPickup.size(), 1u);

    const int before = PlayerInfoManager::Money();
    auto* counter =
        GameObject::Find(content::scenes::MoneyCounter)->GetComponent<engine::ui::Text>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->text(), std::string("$").append(std::to_string(before)));
    // The one entry pushes the axis to 1 and nothing in the script lets go, so the robot walks on
    // until Stop.
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}]
    })"));
    // The frame limit keeps a missed item from looping for good; the check after Stop fails
    // instead.
    for (int frame = 0; frame < 150 && money->gameObject()->activeInHierarchy(); ++frame) {
        Step();
    }
    engine::InputScript::Stop();
    EXPECT_FALSE(money->gameObject()->activeInHierarchy()) << "walked over and taken";
    // The amount is only known as a range, so the actual gain is kept and used again for the exact
    // HUD text below.
    const int gained = PlayerInfoManager::Money() - before;
    EXPECT_GE(gained, PickUpManager::MinMoney);
    EXPECT_LE(gained, PickUpManager::MaxMoney);
    EXPECT_TRUE(PickUpManager::Instance()->PickupWasTaked(money));
    EXPECT_TRUE(PickUpManager::Instance()->dropedPickup.empty());
    // One more frame lets the counter take up the new sum before its text is read.
    Step();
    EXPECT_EQ(counter->text(), std::string("$").append(std::to_string(before + gained)))
        << "the HUD counter rose";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PickUpsContentTest, TheSetsLieAtTheirSpotsAndACollectedElementStaysGoneAfterARestart) {
    LoadGame();
    RunFor(0.5f);
    CollectionPickUpsManager* sets = CollectionPickUpsManager::Instance();
    ASSERT_NE(sets, nullptr);
    // Before the take each set has its full number of elements and a count of 0, so the Fuel count
    // of 1 further down can only mean this one element.
    for (Sets set : CollectionPickUpsManager::AllCollectionTypes) {
        EXPECT_EQ(sets->totalAmmount[set], content::scenes::CollectionSetSize);
        EXPECT_EQ(sets->countAmmount[set], 0);
    }
    // The respawner holds the spawned element in controlledObject; that reference turning null is
    // how the test sees that the element was taken.
    auto* spot = GameObject::Find(std::string(content::scenes::CollectibleSpots) + "/Fuel3")
                     ->GetComponent<Game::GlobalComponent::ObjectRespawner>();
    ASSERT_NE(spot->controlledObject.get(), nullptr) << "spawned at its spot";
    // The position is copied out first, because the element can no longer be asked once it is
    // taken.
    const Vector3 at = spot->controlledObject->transform()->position();
    const int before = PlayerInfoManager::Money();
    MoveRobot(at + Vector3(0.0f, 0.0f, -0.5f));
    RunFor(0.2f);
    EXPECT_EQ(spot->controlledObject.get(), nullptr) << "taken";
    EXPECT_EQ(sets->countAmmount[Sets::Fuel], 1);
    EXPECT_EQ(PlayerInfoManager::Money() - before, CollectionPickup::Reward);

    // Started again without a save in between: the flag was stored at the take.
    world().LoadScene("Game");
    RunFor(0.5f);
    // Loading the scene builds new objects, so both the manager and the spot have to be looked up
    // again; the pointers from before belong to the scene that was left.
    sets = CollectionPickUpsManager::Instance();
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(sets->countAmmount[Sets::Fuel], 1);
    spot = GameObject::Find(std::string(content::scenes::CollectibleSpots) + "/Fuel3")
               ->GetComponent<Game::GlobalComponent::ObjectRespawner>();
    EXPECT_TRUE(spot->isTaken);
    EXPECT_EQ(spot->controlledObject.get(), nullptr) << "never again";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PickUpsContentTest, AHealthPackHealsTheRobotAndInTheKitModeBecomesAKitOnItsButton) {
    LoadGame();
    MoveRobot({3.0f, 0.0f, -30.0f});
    auto* body = root->GetComponent<Player>();
    const float max = body->Health->Max;
    // Half health leaves room for the whole heal: with a maximum of 100, 50 plus 40 gives 90, so
    // the upper limit cannot hide a wrong amount.
    body->Health->Current = max * 0.5f;
    PickUpManager* pickups = PickUpManager::Instance();
    const Vector3 ahead = root->transform()->position() + Vector3(0.0f, 0.0f, 1.0f);
    pickups->GenerateHealthPackOnPoint(ahead, PickUpManager::HealthPackType::Medium);
    RunFor(0.2f);
    EXPECT_TRUE(pickups->dropedPickup.empty()) << "the sensor met it where it fell";
    // 40 % of the maximum, and what the regeneration added meanwhile.
    EXPECT_NEAR(body->Health->Current, max * 0.5f + std::floor(0.4f * max), 0.5f);

    UseMedic* medic = UseMedic::Instance();
    ASSERT_NE(medic, nullptr);
    medic->useMedicine = true;
    const int kits = medic->MedicCount();
    // Read again, since the first pack and the regeneration have moved it. With a maximum of 100
    // about 10 points are still missing, so a heal by mistake would go well past the tolerance of
    // 0.5.
    const float health = body->Health->Current;
    pickups->GenerateHealthPackOnPoint(ahead, PickUpManager::HealthPackType::Large);
    RunFor(0.2f);
    EXPECT_TRUE(pickups->dropedPickup.empty());
    EXPECT_EQ(medic->MedicCount(), kits + 1);
    EXPECT_EQ(medic->t_MedicCount->text(), std::to_string(kits + 1));
    EXPECT_NEAR(body->Health->Current, health, 0.5f) << "a kit, not a heal";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

// Seated, the robot reaches the pick-ups through his car: its body on "BigDynamic" meets their
// triggers, and the car carries his faction while he drives.
TEST_F(PickUpsContentTest, TheRobotDrivesTheParkedCarOverMoneyAndBanksIt) {
    LoadGame();
    RunFor(0.5f);
    auto* car = GameObject::Find(content::scenes::TestCar)->GetComponent<DrivableCar>();
    ASSERT_NE(car, nullptr);
    const Vector3 door =
        car->VehiclePoints.EnterFromPositions[0]->position() + Vector3(-1.0f, 0.0f, 0.0f);
    MoveRobot(door);
    RunFor(1.0f);
    PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    // GetIntoVehicle takes no argument, so the car it should use is named here beforehand.
    interactions->LastDrivableVehicle = car;
    interactions->GetIntoVehicle();
    // Getting in takes a while, so the flag is polled for up to 360 frames; an entry that gets
    // stuck ends in the assertion below.
    for (int frame = 0; frame < 360 && !interactions->inVehicle; ++frame) {
        Step();
    }
    ASSERT_TRUE(interactions->inVehicle);
    RunFor(1.0f);
    EXPECT_EQ(car->GetVehicleStatus()->Faction, Faction::Player);

    // The robot's own sensor rides along; off, the car alone must take it.
    auto* body = root->GetComponent<Player>();
    ASSERT_TRUE(body->CharacterSensor);
    body->CharacterSensor->gameObject()->SetActive(false);
    // The money goes 12 m along the car's own forward direction, so driving straight on meets it
    // whichever way the car is parked. Its height is then set to 0, since the car's origin need
    // not lie on the ground.
    Vector3 ahead = car->transform()->position() + car->transform()->forward() * 12.0f;
    ahead.y = 0.0f;
    PickUpManager::Instance()->GenerateMoneyOnPoint(ahead);
    // The newest drop is the last in the list. The pointer is taken now because the list may lose
    // its entry once the money is picked up.
    PickUp* money = PickUpManager::Instance()->dropedPickup.back().get();
    const int before = PlayerInfoManager::Money();
    engine::InputScript::Play(engine::InputScript::Parse(R"({
        "0": [{"type": "virtualAxis", "name": "Vertical", "value": 1}]
    })"));
    for (int frame = 0; frame < 240 && money->gameObject()->activeInHierarchy(); ++frame) {
        Step();
    }
    engine::InputScript::Stop();
    EXPECT_FALSE(money->gameObject()->activeInHierarchy()) << "driven over and taken";
    EXPECT_GE(PlayerInfoManager::Money() - before, PickUpManager::MinMoney);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(PickUpsContentTest, TheWeaponAtItsSpotIsGivenOnceAndAnOwnedOneAddsAPackOfItsRounds) {
    for (bool owned : {false, true}) {
        // Has to come before the load: the first pass leaves the spot taken and the shotgun
        // bought, and the second would otherwise start with an empty spot.
        engine::PlayerPrefs::Reset();
        LoadGame();
        if (owned) {
            ShopManager::Instance()->SetBIValue(content::scenes::ShotgunItemID, 1);
        }
        ShopManager* shop = ShopManager::Instance();
        GameItem* shotgun = shop->GetItem(content::scenes::ShotgunItemID);
        ASSERT_NE(shotgun, nullptr);
        EXPECT_EQ(shop->BoughtAlredy(shotgun), owned);
        const JointAmmoContainer* rounds = AmmoManager::Instance()->GetContainer(AmmoTypes::cal12);
        ASSERT_NE(rounds, nullptr);
        const int before = rounds->AmmoCount();
        auto* spot = GameObject::Find(std::string(content::scenes::CollectibleSpots) + "/Weapon")
                         ->GetComponent<Game::GlobalComponent::ObjectRespawner>();
        ASSERT_NE(spot->controlledObject.get(), nullptr);
        MoveRobot(spot->controlledObject->transform()->position() + Vector3(0.0f, 0.0f, -0.5f));
        RunFor(0.2f);
        EXPECT_EQ(spot->controlledObject.get(), nullptr) << "taken, owned: " << owned;
        EXPECT_TRUE(shop->BoughtAlredy(shotgun));
        // The shotgun's 12-gauge rounds: the ammunition item after 9 mm, .357, 5.56 and 7.62.
        const GameItem* shells = shop->GetItem(content::scenes::Mm9ItemID + 4);
        ASSERT_NE(shells, nullptr);
        // Not owned, the weapon itself is the whole gain and the store of rounds stays as it was.
        // Owned, exactly one pack is added: with 10 rounds before and 8 in a pack, 18 after.
        EXPECT_EQ(rounds->AmmoCount() - before, owned ? shells->ShopVariables.PerStackAmount : 0)
            << "owned: " << owned;
        EXPECT_TRUE(StuffManager::Instance()->AlredyEquiped(shotgun)) << "owned: " << owned;
        EXPECT_TRUE(spot->isTaken) << "a one-time weapon at a collectible spot";
        EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
    }
}

} // namespace
