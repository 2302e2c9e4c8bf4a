#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/characters/VehicleStatus.h"
#include "game/city/ObjectRespawner.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/missions/QwestWorldHooks.h"
#include "game/quests/BaseTask.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/CollectionPickup.h"
#include "game/quests/EnergyPickup.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/HealthPickup.h"
#include "game/quests/MoneyPickup.h"
#include "game/quests/PickUpManager.h"
#include "game/quests/QuestPickUp.h"
#include "game/quests/WeaponPickup.h"
#include "game/ui/InGameLogManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::GlobalComponent::ObjectRespawner;
using Game::GlobalComponent::RespawnedObjectType;
using Sets = CollectionPickUpsManager::CollectionTypes;
using Size = PickUpManager::HealthPackType;

// The world's answers, with a player the test sets: his sensor is whatever collider is named
// "PlayerSensor"; health, stamina, kits and payouts are recorded. The vehicles and the spots
// are the real ones.
class PickUpHooks : public QwestWorldHooks {
public:
    // Goes by the object's exact name, which Touch gives to the sensor it creates; a null collider
    // is not the player.
    [[nodiscard]] bool IsPlayerSensor(const engine::Collider* collider) const override {
        return collider != nullptr && collider->gameObject()->name() == "PlayerSensor";
    }
    [[nodiscard]] std::pair<float, float> PlayerHealth() const override {
        return {health, maxHealth};
    }
    // Adds without a cap, so the difference in health is exactly what the pack asked for.
    void AddPlayerHealth(float amount) const override { health += amount; }
    void AddPlayerStamina(float amount) const override { stamina += amount; }
    [[nodiscard]] bool UseMedicine() const override { return medicine; }
    void AddMedicine() const override { ++kits; }
    // A payout in anything but money is recorded as -1, so it cannot pass for an expected amount.
    void Pay(Payout payout, int amount, bool useVipMultipler) const override {
        payouts.push_back({payout == Payout::Money ? amount : -1, useVipMultipler});
    }

    // The hook methods are const but must record what they are told, hence the mutable fields.
    mutable float health = 100.0f;
    float maxHealth = 100.0f;
    mutable float stamina = 0.0f;
    bool medicine = false;
    mutable int kits = 0;
    mutable std::vector<std::pair<int, bool>> payouts;
};

// The hub's relay, recording the collection and quest-item notifications.
class CollectionEvents : public GameEventManager::GameEvent {
public:
    void PickUpCollectionEvent(const std::string& collectionName) override {
        completed.push_back(collectionName);
    }
    void PickedQwestItemEvent(const Vector3& position, QwestPickupType pickupType,
                              BaseTask* task) override {
        picked.push_back({position, pickupType, task});
    }
    // The task pointer is kept only to compare it with the one that placed the item.
    struct Picked {
        Vector3 position;
        QwestPickupType type;
        BaseTask* task;
    };
    std::vector<std::string> completed;
    std::vector<Picked> picked;
};

class PickUpsTest : public testing_support::SceneFixture {
protected:
    PickUpsTest() {
        engine::PlayerPrefs::Reset();
        auto installed = std::make_unique<PickUpHooks>();
        // Install takes ownership, so a plain pointer is kept for the tests to set and read; it is
        // valid until the destructor installs null.
        hooks = installed.get();
        QwestHooks::Install(std::move(installed));
        engine::World::ConstructionScope scope(world());
        managers = Create("Managers");
        pools = managers->AddComponent<PoolManager>();
        messages = managers->AddComponent<InGameLogManager>();
        // The log makes its rows from this sample; a test that produces hundreds of messages takes
        // it away for that time.
        messages->TextSample = world().CreateTemplate("Row")->AddComponent<engine::ui::Text>();
        hub = managers->AddComponent<GameEventManager>();
        auto relay = std::make_unique<CollectionEvents>();
        // As with the hooks, the hub owns the relay and the fixture keeps a plain pointer to read
        // its records.
        events = relay.get();
        hub->Event = std::move(relay);
        pickups = managers->AddComponent<PickUpManager>();
        pickups->Pickups.emplace_back(Kind<MoneyPickup>("Money"));
        // One template for each size, so a request for a size finds its own pack; Random has no
        // template and must resolve to one of these.
        for (Size size : {Size::Small, Size::Medium, Size::Large}) {
            auto* pack = Kind<HealthPickup>("Health" + std::to_string(static_cast<int>(size)));
            pack->HealthPackType = size;
            pickups->Pickups.emplace_back(pack);
        }
        pickups->Pickups.emplace_back(Kind<EnergyPickup>("Energy"));
    }
    ~PickUpsTest() override {
        // The installed hooks are reached through a static call and would outlive the fixture, so
        // they are taken out here.
        QwestHooks::Install(nullptr);
        engine::PlayerPrefs::Reset();
    }

    // A template of the kind with its trigger.
    template <class T> T* Kind(const std::string& name) {
        // The result is the template's component, not something lying in the world; the pool hands
        // out the copies that tests touch.
        GameObject* root = world().CreateTemplate(name);
        auto* sphere = root->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.6f);
        return root->AddComponent<T>();
    }

    // The player's sensor touching the pick-up.
    void Touch(PickUp* pickUp) {
        // Calls the trigger handler directly, so the take happens within the call and needs no
        // physics step.
        GameObject* sensor = Create("PlayerSensor");
        pickUp->OnTriggerEnter(sensor->AddComponent<engine::SphereCollider>());
    }

    // The pool fills the buffer and returns how many it wrote; cutting the vector to that number
    // makes its size the count of objects in use.
    template <class T> std::vector<T*> Lying() const {
        std::vector<T*> items(256, nullptr);
        items.resize(static_cast<std::size_t>(pools->GetItemInUse<T>(std::span<T*>(items))));
        return items;
    }

    // The message log's rows from the mark on.
    std::vector<std::string> Logged(std::size_t mark) const {
        std::vector<std::string> rows;
        const auto& stack = messages->MessageStack();
        for (std::size_t i = mark; i < stack.size(); ++i) {
            // Empty places in the stack are passed over, so the result may be shorter than the
            // stretch from the mark.
            if (stack[i]) {
                rows.push_back(stack[i]->text());
            }
        }
        return rows;
    }
    // Take it before the action under test; Logged then returns only the rows added since.
    [[nodiscard]] std::size_t Mark() const { return messages->MessageStack().size(); }
    // The rows the log shows for those messages.
    static std::vector<std::string>
    Rows(const std::vector<std::pair<MessageType, std::string>>& messages) {
        // Expected rows go through the log's own Format, so the tests state type and text and do
        // not depend on how a row is laid out.
        std::vector<std::string> rows;
        for (const auto& [type, text] : messages) {
            rows.push_back(InGameLogManager::Format(type, text));
        }
        return rows;
    }

    PickUpHooks* hooks = nullptr;
    GameObject* managers = nullptr;
    PoolManager* pools = nullptr;
    InGameLogManager* messages = nullptr;
    GameEventManager* hub = nullptr;
    CollectionEvents* events = nullptr;
    PickUpManager* pickups = nullptr;
};

TEST_F(PickUpsTest, TheTwentyFirstDropTakesAwayTheOldestWhichThenCountsAsTaken) {
    std::vector<PickUp*> drops;
    for (int i = 0; i < PickUpManager::MaxPlacedPickups; ++i) {
        pickups->GenerateMoneyOnPoint(Vector3(static_cast<float>(i), 0.0f, 0.0f));
        // New drops are added at the back, so the front is the oldest and the next to go.
        drops.push_back(pickups->dropedPickup.back().get());
    }
    ASSERT_EQ(Lying<MoneyPickup>().size(), 20u);
    EXPECT_FALSE(pickups->PickupWasTaked(drops.front()));
    // Energy, not money: the limit of 20 is shared by the kinds. Afterwards 19 money drops and
    // this one make up the 20.
    pickups->GenerateEnergyOnPoint(Vector3(30.0f, 0.0f, 0.0f));
    EXPECT_EQ(pickups->dropedPickup.size(), 20u);
    EXPECT_EQ(Lying<MoneyPickup>().size(), 19u);
    EXPECT_FALSE(pools->IsInUse(drops.front()->gameObject())) << "the oldest went";
    // Nobody touched it, yet it must read as taken, unlike a drop that leaves with its sector.
    EXPECT_TRUE(pickups->PickupWasTaked(drops.front()));
    EXPECT_TRUE(pools->IsInUse(drops[1]->gameObject()));
    EXPECT_EQ(pickups->dropedPickup.front().get(), drops[1]);

    // Placed again from the pool, it is a fresh drop.
    for (int i = 0; i < 5; ++i) {
        pickups->GenerateMoneyOnPoint(Vector3::zero);
    }
    EXPECT_EQ(pickups->dropedPickup.size(), 20u);
    const auto& list = pickups->dropedPickup;
    // Five more drops push out five old ones and may reuse pooled copies. A set as large as the
    // list proves that no copy is listed twice.
    EXPECT_EQ(std::set<const PickUp*>(list.begin(), list.end()).size(), list.size());
}

TEST_F(PickUpsTest, AMissingTemplateLogsItsErrorAndPlacesNothing) {
    PickUpManager* bare = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        // A second manager whose Pickups list stays empty, so each request below fails to find its
        // template.
        bare = Create("Bare")->AddComponent<PickUpManager>();
    }
    bare->GenerateMoneyOnPoint(Vector3::zero);
    bare->GenerateEnergyOnPoint(Vector3::zero);
    bare->GenerateBulletsOnPoint(Vector3::zero, AmmoTypes::cal12);
    // With no packs at all, the error names the size that was asked for, Random, and not a size
    // drawn from it.
    bare->GenerateHealthPackOnPoint(Vector3::zero, Size::Random);
    bare->GenerateHealthPackOnPoint(Vector3::zero, Size::Large);
    for (const char* text : {"Pickup Money not assigned!", "Energy prefab not assigned!",
                             "Pickup bullets for weapon cal12 not assigned!",
                             "Pickup for Helathpack type of Random not assigned!",
                             "Pickup for Helathpack type of Large not assigned!"}) {
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, text)) << text;
    }
    EXPECT_TRUE(bare->dropedPickup.empty());
    EXPECT_TRUE(Lying<PickUp>().empty());
}

// One row of the health table: the player's state and the pack's size, then what must follow. When
// taken is false the pack must stay in use and nothing may be logged.
struct HealthCase {
    const char* name;
    bool medicine;
    float health;
    Size size;
    bool taken;
    std::vector<std::pair<MessageType, std::string>> logged;
    float healed;
    int kits;
};

// Traced for the medium pack: health goes from 50 to 90 and the row says 40. In kit mode even a
// player at 100 takes the pack, his health stays at 100 and the kit count rises to 1.
TEST_F(PickUpsTest, AHealthPackHealsByItsSizeStaysAtFullHealthAndBecomesAKitInTheKitMode) {
    for (const HealthCase& c : {
             HealthCase{"full health", false, 100.0f, Size::Large, false, {}, 0.0f, 0},
             HealthCase{"half, medium",
                        false,
                        50.0f,
                        Size::Medium,
                        true,
                        {{MessageType::HealthPack, "40"}},
                        40.0f,
                        0},
             HealthCase{"low, small",
                        false,
                        10.0f,
                        Size::Small,
                        true,
                        {{MessageType::HealthPack, "20"}},
                        20.0f,
                        0},
             HealthCase{"kit mode at full",
                        true,
                        100.0f,
                        Size::Small,
                        true,
                        {{MessageType::Item, "+1 Medicine"}},
                        0.0f,
                        1},
         }) {
        // The hooks are shared by the cases, so health, mode and kit count are set anew for each
        // one.
        hooks->medicine = c.medicine;
        hooks->health = c.health;
        hooks->kits = 0;
        const std::size_t mark = Mark();
        pickups->GenerateHealthPackOnPoint(Vector3::zero, c.size);
        auto* pack = dynamic_cast<HealthPickup*>(pickups->dropedPickup.back().get());
        ASSERT_NE(pack, nullptr) << c.name;
        EXPECT_EQ(pack->HealthPackType, c.size) << c.name;
        Touch(pack);
        EXPECT_EQ(pools->IsInUse(pack->gameObject()), !c.taken) << c.name;
        EXPECT_EQ(pickups->PickupWasTaked(pack), c.taken) << c.name;
        EXPECT_EQ(Logged(mark), Rows(c.logged)) << c.name;
        EXPECT_FLOAT_EQ(hooks->health - c.health, c.healed) << c.name;
        EXPECT_EQ(hooks->kits, c.kits) << c.name;
        // The pack refused at full health is still lying there, so it is put away before the next
        // case; the taken ones have already gone back.
        pools->ReturnToPool(pack->gameObject());
    }
}

TEST_F(PickUpsTest, ARandomPackIsOneOfTheThreeSizes) {
    // A fixed seed repeats the same draws in each run, so whether 40 of them cover the three sizes
    // does not vary.
    engine::Random::InitState(7);
    std::set<Size> seen;
    for (int i = 0; i < 40; ++i) {
        pickups->GenerateHealthPackOnPoint(Vector3::zero, Size::Random);
        // Past 20 drops the older ones are pushed out, but the newest stays at the back, so each
        // draw is read before it can go.
        seen.insert(
            dynamic_cast<HealthPickup*>(pickups->dropedPickup.back().get())->HealthPackType);
    }
    EXPECT_EQ(seen, (std::set<Size>{Size::Small, Size::Medium, Size::Large}));
}

TEST_F(PickUpsTest, MoneyPaysEightyToOneHundredTwentyWithTheVipBonusAndEnergyAddsStamina) {
    engine::Random::InitState(3);
    std::set<int> amounts;
    // Keeps the row sample so that it can be put back for the energy check, which reads the log.
    auto rows = messages->TextSample;
    messages->TextSample = nullptr; // 400 rows would outgrow their pool
    for (int i = 0; i < 400; ++i) {
        pickups->GenerateMoneyOnPoint(Vector3::zero);
        Touch(pickups->dropedPickup.back().get());
    }
    ASSERT_EQ(hooks->payouts.size(), 400u);
    for (const auto& [amount, vip] : hooks->payouts) {
        // Dropped money asks for the VIP multiplier; the reward for a collection element, checked
        // further down, does not.
        EXPECT_TRUE(vip);
        amounts.insert(amount);
    }
    // The set is sorted, so its ends are the smallest and largest amount paid. Both limits must
    // occur, which shows that 80 and 120 are themselves possible.
    EXPECT_EQ(*amounts.begin(), 80);
    EXPECT_EQ(*amounts.rbegin(), 120);
    EXPECT_TRUE(pickups->dropedPickup.empty()) << "each take leaves the drops";

    // Restored before the mark is taken, or the energy message would have no row to compare.
    messages->TextSample = rows;
    const std::size_t mark = Mark();
    pickups->GenerateEnergyOnPoint(Vector3::zero);
    Touch(pickups->dropedPickup.back().get());
    EXPECT_FLOAT_EQ(hooks->stamina, 35.0f);
    EXPECT_EQ(Logged(mark), Rows({{MessageType::Enegry, "35"}}));
}

TEST_F(PickUpsTest, APlayerVehicleDrivesOverAPickUpAndAnNpcVehicleDoesNot) {
    pickups->GenerateMoneyOnPoint(Vector3::zero);
    PickUp* money = pickups->dropedPickup.back().get();
    // The police car comes first because both cars meet the same pick-up, and the player's car
    // ends it.
    for (Faction faction : {Faction::Police, Faction::Player}) {
        GameObject* car = Create("Car");
        car->AddComponent<VehicleStatus>()->Faction = faction;
        GameObject* body = Create("Body");
        // The collider sits on a child while the status is on the car itself, so the pick-up has
        // to look up the parents to find the faction.
        body->transform()->SetParent(car->transform(), false);
        money->OnTriggerEnter(body->AddComponent<engine::BoxCollider>());
        EXPECT_EQ(pools->IsInUse(money->gameObject()), faction != Faction::Player)
            << static_cast<int>(faction);
    }
    // One payout for two contacts: the police car earned nothing.
    ASSERT_EQ(hooks->payouts.size(), 1u);
}

TEST_F(PickUpsTest, ADropWhoseSectorGoesInactiveLeavesWithinTwoSecondsButStaysListed) {
    {
        engine::World::ConstructionScope scope(world());
        // The tagged camera is placed beside the first drop, and the sector manager is added in
        // the same scope, so that drop's sector is active and the one at 300, 300 is not.
        GameObject* camera = Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform()->SetPosition({-450.0f, 0.0f, -450.0f});
        managers->AddComponent<SectorManager>();
    }
    Step();
    pickups->GenerateMoneyOnPoint(Vector3(-450.0f, 0.0f, -450.0f)); // beside the camera
    pickups->GenerateMoneyOnPoint(Vector3(300.0f, 0.0f, 300.0f));
    PickUp* near = pickups->dropedPickup[0].get();
    PickUp* far = pickups->dropedPickup[1].get();
    // Just over the two seconds within which a drop in an inactive sector must be gone.
    RunFor(2.1f);
    EXPECT_TRUE(pools->IsInUse(near->gameObject()));
    EXPECT_FALSE(pools->IsInUse(far->gameObject()));
    // The far drop went back to the pool without leaving the list, so it still counts towards the
    // limit and does not read as taken.
    EXPECT_EQ(pickups->dropedPickup.size(), 2u);
    EXPECT_FALSE(pickups->PickupWasTaked(far)) << "put away, not taken";
}

TEST_F(PickUpsTest, AQuestItemTellsTheHubWhichTaskPlacedItAndForgetsTheTaskInItsPool) {
    using Q = Game::GlobalComponent::Qwest::QwestPickupType;
    class PlacingTask : public Game::GlobalComponent::Qwest::BaseTask {};
    // Only its address matters: the hub must pass on this very task.
    PlacingTask task;
    auto* prefab = Kind<QuestPickUp>("Case");
    prefab->type = Q::Case;
    auto* item =
        pools->GetFromPool<QuestPickUp>(prefab, Vector3(2, 1, 3), engine::Quaternion::identity);
    // Set on the copy from the pool, not on the prefab, so the link belongs to this one placement.
    item->RelatedTask = &task;
    const std::size_t mark = Mark();
    Touch(item);
    ASSERT_EQ(events->picked.size(), 1u);
    // The event carries the place where the item lay, even though the item is in the pool by the
    // time this is checked.
    EXPECT_EQ(events->picked[0].position, Vector3(2, 1, 3));
    EXPECT_EQ(events->picked[0].type, Q::Case);
    EXPECT_EQ(events->picked[0].task, &task);
    EXPECT_EQ(Logged(mark), Rows({{MessageType::QuestItem, "Case"}}));
    EXPECT_FALSE(pools->IsInUse(item->gameObject()));
    // Otherwise the next placement of this copy could report a task that had nothing to do with
    // it.
    EXPECT_EQ(item->RelatedTask, nullptr) << "back in the pool, no task owns it";
}

// Collectible spots under one container, and the manager over them.
class CollectionsTest : public PickUpsTest {
protected:
    ObjectRespawner* AddSpot(const Vector3& at, GameObject* prefab) {
        GameObject* spot = Create("Spot");
        // Switched off before the respawner is added, so its prefab and type are in place when the
        // spot is enabled and spawns. The container must exist before this is called.
        spot->SetActive(false);
        spot->transform()->SetParent(container->transform());
        spot->transform()->SetPosition(at);
        auto* respawner = spot->AddComponent<ObjectRespawner>();
        respawner->ObjectPrefab = prefab;
        respawner->ObjectType = RespawnedObjectType::Pickup;
        return respawner;
    }
    GameObject* Element(Sets set) {
        auto* element = Kind<CollectionPickup>("Element" + std::to_string(static_cast<int>(set)));
        element->CollectionType = set;
        return element->gameObject();
    }

    // Ten Fuel and two Wheel spots, then the manager; the spots enabled last, as the scene
    // does.
    void Build(bool restart = false) {
        // Indices 0 to 9 are Fuel and 10 to 11 are Wheel, so the tests' Spawned(10) is the first
        // Wheel. The stored flags follow the same order, one for each spot.
        engine::World::ConstructionScope scope(world());
        container = Create("Spots");
        GameObject* fuel = Element(Sets::Fuel);
        GameObject* wheel = Element(Sets::Wheel);
        spots.clear();
        for (int i = 0; i < 10; ++i) {
            spots.push_back(AddSpot(Vector3(10.0f * static_cast<float>(i), 0, 0), fuel));
        }
        spots.push_back(AddSpot(Vector3(0, 0, 20), wheel));
        spots.push_back(AddSpot(Vector3(10, 0, 20), wheel));
        collections = managers->AddComponent<CollectionPickUpsManager>();
        collections->collectionsContainer = container->transform();
        collections->restart = restart;
        // By now the manager has its container and restart flag, so the spots come up with
        // everything they depend on in place.
        for (ObjectRespawner* spot : spots) {
            spot->gameObject()->SetActive(true);
        }
    }
    // Null when the spot is empty, which is how the tests recognise a collected element.
    PickUp* Spawned(std::size_t spot) const {
        GameObject* object = spots[spot]->controlledObject.get();
        return object != nullptr ? object->GetComponent<PickUp>() : nullptr;
    }
    // A new scene: the old one's objects are gone, the store stays.
    void Rebuild(bool restart = false) {
        // Destroyed immediately, so nothing of the old scene is left when Build runs. Only the
        // collection manager is removed from the managers' object; the pools on it remain, and
        // PlayerPrefs is not touched.
        for (ObjectRespawner* spot : spots) {
            engine::Object::DestroyImmediate(spot->gameObject());
        }
        engine::Object::DestroyImmediate(container);
        engine::Object::DestroyImmediate(collections);
        Build(restart);
    }

    GameObject* container = nullptr;
    std::vector<ObjectRespawner*> spots;
    CollectionPickUpsManager* collections = nullptr;
};

TEST_F(CollectionsTest, TheTakeThatCompletesASetLogsTenOfTenAndRaisesItOnce) {
    Build();
    EXPECT_EQ(collections->totalAmmount[Sets::Fuel], 10);
    EXPECT_EQ(collections->totalAmmount[Sets::Wheel], 2);
    EXPECT_EQ(collections->totalAmmount[Sets::Freshner], 0) << "a set with no spots";
    std::vector<Sets> taken;
    // The callback writes into a local of this test, so it is valid only while the test runs.
    collections->OnElementTakenEvent.Add([&](Sets set) { taken.push_back(set); });
    std::size_t mark = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        PickUp* element = Spawned(i);
        ASSERT_NE(element, nullptr) << i;
        // Overwritten on each turn, so after the loop it covers the tenth take alone.
        mark = Mark();
        Touch(element);
        EXPECT_EQ(collections->countAmmount[Sets::Fuel], static_cast<int>(i) + 1);
        // The set is reported during the tenth take and not before; the count stays at 0 for the
        // first nine.
        EXPECT_EQ(events->completed.size(), i == 9 ? 1u : 0u) << i;
        // Each element pays 300, the completing one included, and without the VIP multiplier.
        EXPECT_EQ(hooks->payouts.back(), std::make_pair(300, false));
    }
    // The collection row must come before the money row; the comparison is ordered.
    EXPECT_EQ(Logged(mark), Rows({{MessageType::Collect, "You have collected 10 / 10 of Fuel"},
                                  {MessageType::Money, "300"}}));
    EXPECT_EQ(events->completed, std::vector<std::string>{"Fuel"});
    EXPECT_EQ(taken, std::vector<Sets>(10, Sets::Fuel));
    EXPECT_EQ(collections->countAmmount[Sets::Wheel], 0);
    // Collected spots never spawn again.
    RunFor(61.0f);
    // Enabling is the moment at which a spot spawns, so it is switched off and on after the long
    // wait to give it every chance to fill again.
    spots[0]->gameObject()->SetActive(false);
    spots[0]->gameObject()->SetActive(true);
    EXPECT_EQ(Spawned(0), nullptr);
}

TEST_F(CollectionsTest, ATakeIsStoredAtOnceAndARestartStartsEverySetEmpty) {
    Build();
    // One Fuel and one Wheel element, so after the rebuild each set must count 1.
    Touch(Spawned(3));
    Touch(Spawned(10));
    // No save from the hub: the game is killed and started again.
    Rebuild();
    EXPECT_EQ(collections->countAmmount[Sets::Fuel], 1);
    EXPECT_EQ(collections->countAmmount[Sets::Wheel], 1);
    EXPECT_TRUE(spots[3]->isTaken);
    EXPECT_EQ(Spawned(3), nullptr) << "the spot stays empty";
    EXPECT_NE(Spawned(4), nullptr);

    // With restart set, the stored flags no longer count: the spot that was empty a moment ago has
    // its element again.
    Rebuild(true);
    EXPECT_EQ(collections->countAmmount[Sets::Fuel], 0);
    EXPECT_EQ(collections->countAmmount[Sets::Wheel], 0);
    EXPECT_NE(Spawned(3), nullptr);
}

TEST_F(CollectionsTest, StoredFlagsOfAnotherLengthStartOverAndADamagedFlagCostsOnlyItself) {
    // Three flags cannot be matched to twelve spots, so they are dropped as a whole; had they been
    // used, the Fuel count would start at 3.
    BaseProfile::StoreArray(std::vector<bool>{true, true, true}, "Collections");
    Build();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "3 flags stored for 12 spots"));
    EXPECT_EQ(collections->countAmmount[Sets::Fuel], 0);
    // These takes write flags of the right length, which the second half of the test then damages.
    Touch(Spawned(0));
    Touch(Spawned(1));

    // The second flag is damaged: it reads as not collected, the first stays.
    BaseProfile::StoreValue<std::string>("many", "Collections1");
    Rebuild();
    EXPECT_TRUE(spots[0]->isTaken);
    EXPECT_FALSE(spots[1]->isTaken);
    EXPECT_EQ(collections->countAmmount[Sets::Fuel], 1);
}

TEST_F(CollectionsTest, ElementsSpawnedBeforeTheFlagsWereReadGoOnlyWhereCollected) {
    // As many flags as spots, so they are accepted: the first is collected, the second is not.
    BaseProfile::StoreArray(std::vector<bool>{true, false}, "Collections");
    {
        engine::World::ConstructionScope scope(world());
        container = Create("Spots");
        GameObject* fuel = Element(Sets::Fuel);
        spots = {AddSpot(Vector3::zero, fuel), AddSpot(Vector3(10, 0, 0), fuel)};
    }
    for (ObjectRespawner* spot : spots) {
        // Enabled outside any construction scope, so both elements are lying there before the
        // manager exists.
        spot->gameObject()->SetActive(true); // spawned with no manager reading the flags
    }
    ASSERT_NE(Spawned(0), nullptr);
    ASSERT_NE(Spawned(1), nullptr);
    {
        engine::World::ConstructionScope scope(world());
        // The manager reads the flags when the scope closes, and must then remove the element
        // already lying at spot 0 and leave the other.
        collections = managers->AddComponent<CollectionPickUpsManager>();
        collections->collectionsContainer = container->transform();
    }
    EXPECT_EQ(Spawned(0), nullptr) << "collected: it must not be taken again";
    EXPECT_NE(Spawned(1), nullptr) << "not collected: it stays to be found";
    EXPECT_TRUE(spots[0]->isTaken);
}

TEST_F(CollectionsTest, NoSpotsEndTheLoadEmptyAndAnUnknownObjectIsIgnored) {
    {
        engine::World::ConstructionScope scope(world());
        // No container is assigned, so there are no spots to count; the load must still finish and
        // mark itself initialized.
        collections = managers->AddComponent<CollectionPickUpsManager>();
    }
    EXPECT_TRUE(collections->initialized);
    EXPECT_TRUE(collections->collectinBools.empty());
    // Each set has to read 0, including those no spot was ever made for.
    for (Sets set : CollectionPickUpsManager::AllCollectionTypes) {
        EXPECT_EQ(collections->totalAmmount[set], 0);
    }
    // A weapon lying anywhere tells the manager of every take.
    WeaponPickup* weapon = Kind<WeaponPickup>("Weapon");
    auto* lying = pools->GetFromPool<WeaponPickup>(weapon);
    // This take reaches a collection manager that has no spot for the object; it must neither stop
    // the take nor count towards a set.
    Touch(lying);
    EXPECT_FALSE(pools->IsInUse(lying->gameObject())) << "the take completes";
    EXPECT_TRUE(events->completed.empty());
}

TEST_F(CollectionsTest, APooledCopyTakenOnceIsNewWhenASpotTakesItAgain) {
    GameObject* money = Kind<MoneyPickup>("SpotMoney")->gameObject();
    // Built without a collection manager, so this is an ordinary spot that refills after its wait.
    container = Create("Spots");
    ObjectRespawner* spot = AddSpot(Vector3::zero, money);
    spot->RespawnTime = 5.0f;
    spot->gameObject()->SetActive(true);
    PickUp* first = spot->controlledObject->GetComponent<PickUp>();
    Touch(first);
    EXPECT_TRUE(pickups->PickupWasTaked(first));
    // Half a second past the respawn time of 5 s, so the enable that follows may spawn again.
    RunFor(5.5f);
    spot->gameObject()->SetActive(false);
    spot->gameObject()->SetActive(true);
    ASSERT_NE(spot->controlledObject.get(), nullptr);
    PickUp* again = spot->controlledObject->GetComponent<PickUp>();
    // The copy taken before is handed out again, so its taken mark has to be cleared on the way,
    // or a fresh element would read as already taken.
    EXPECT_EQ(again, first) << "the same pooled copy";
    EXPECT_FALSE(pickups->PickupWasTaked(again));
    // Sent away with its sector, it comes back at the next enable, not after the wait.
    pools->ReturnToPool(again->gameObject());
    // No time passes between the return to the pool and this enable, so the five second wait must
    // apply to takes alone.
    spot->gameObject()->SetActive(false);
    spot->gameObject()->SetActive(true);
    EXPECT_NE(spot->controlledObject.get(), nullptr);
}

} // namespace
