// Stashing by sector and respawn spots: what comes back at once, after the respawn time, or
// never.

#include "game/city/StashManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/HitEntity.h"
#include "game/city/ControlableObjectRespawner.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/EntityManager.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/quests/CollectionPickUpsManager.h"
#include "game/quests/CollectionPickup.h"
#include "game/quests/PickUp.h"
#include "game/quests/PickUpManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::HitEntity;
using namespace Game::GlobalComponent;
using Type = BaseNPC::NPCControllerType;

// The scene that the spot tests share: a camera in one corner of the sector grid, the pool and
// pick-up managers that spawning relies on, and a city root that spots are placed under. The
// managers are added before a test makes a spot, because enabling a spot spawns its object within
// the same call.
class StashManagerTest : public testing_support::SceneFixture {
protected:
    StashManagerTest() {
        camera = Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        // The grid spans -500 to 500 on x and z, so -450 is the middle of the corner sector from
        // -500 to -400. Objects at -440 share the camera's sector, while those at 440 lie in the
        // opposite corner.
        camera->transform()->SetPosition({-450.0f, 0.0f, -450.0f});
        GameObject* managers = Create("Managers");
        managers->AddComponent<PoolManager>();
        // A 10 x 10 grid of 100 m round the origin.
        managers->AddComponent<SectorManager>();
        pickups = managers->AddComponent<PickUpManager>();
        collections = managers->AddComponent<CollectionPickUpsManager>();
        city = Create("City");
        // Gives spots their way to find the HitEntity of a spawned object. The lookup is static,
        // so one call covers each spot a test makes, and it stays set until it is replaced.
        ObjectRespawner::InstallEntityOf(
            [](GameObject& object) { return object.GetComponentInChildren<HitEntity>(true); });
    }
    // The lookup is static and would outlive the fixture, so it is cleared to keep the next test
    // from inheriting it.
    ~StashManagerTest() override { ObjectRespawner::InstallEntityOf(nullptr); }

    // A spot with its placeholder model, switched off until a test enables it.
    template <class Spot = ObjectRespawner>
    Spot* MakeSpot(GameObject* prefab, RespawnedObjectType type, const Vector3& at) {
        GameObject* object = Create("Spot");
        // The object goes off before the component is added. Otherwise the spot would be enabled
        // while its prefab and kind are still unset, and the test's own SetActive(true) would no
        // longer be the first enable.
        object->SetActive(false);
        object->transform()->SetParent(city->transform());
        object->transform()->SetPosition(at);
        Create("Placeholder")->transform()->SetParent(object->transform());
        auto* spot = object->AddComponent<Spot>();
        spot->ObjectPrefab = prefab;
        spot->ObjectType = type;
        return spot;
    }
    // The HitEntity is what a test hands to EntityManager::OnDeath to mark the spawned copy as
    // killed; a template without one can only be put away.
    GameObject* Entity(const char* name) {
        GameObject* prefab = world().CreateTemplate(name);
        prefab->AddComponent<HitEntity>();
        return prefab;
    }
    // Gives the spot a fresh enable without letting time pass. Respawn times are waited out
    // separately with RunFor, so a test can tell what the enable does from what the clock does.
    static void Cycle(ObjectRespawner* spot) {
        spot->gameObject()->SetActive(false);
        spot->gameObject()->SetActive(true);
    }

    GameObject* camera = nullptr;
    GameObject* city = nullptr;
    PickUpManager* pickups = nullptr;
    CollectionPickUpsManager* collections = nullptr;
};

TEST_F(StashManagerTest, ObjectsFollowTheirSectorsFromStart) {
    GameObject* near = Create("NearBench");
    near->transform()->SetPosition({-440.0f, 0.0f, -440.0f});
    GameObject* far = Create("FarBench");
    far->transform()->SetPosition({440.0f, 0.0f, 440.0f});
    GameObject* stash = Create("Stash");
    auto* manager = stash->AddComponent<StashManager>();
    // The null entry in the middle shows that a lost reference is passed over and that the object
    // after it is still handled.
    manager->ObjectsToManage = {near, nullptr, far};
    Step();
    EXPECT_EQ(StashManager::Instance(), manager);
    EXPECT_TRUE(near->activeSelf());
    EXPECT_FALSE(far->activeSelf()) << "its sector is inactive at start";
    // The list is used up at start. The switching checked below therefore has to work without it.
    EXPECT_TRUE(manager->ObjectsToManage.empty());

    // Moving the camera to the opposite corner swaps the roles of the two benches. The sector
    // change is not expected at once, so three seconds of frames run before the check.
    camera->transform()->SetPosition({440.0f, 0.0f, 440.0f});
    RunFor(3.0f);
    EXPECT_TRUE(far->activeSelf()) << "on when its sector activates";
    EXPECT_FALSE(near->activeSelf());
}

TEST_F(StashManagerTest, UpdateObjectsListsPropsSpotsAndKeepsWhatWasListed) {
    GameObject* stash = Create("Stash");
    auto* manager = stash->AddComponent<StashManager>();
    // RootCity bounds the search: the bench and the spot are parented under it, and the loose prop
    // is not.
    manager->RootCity = city;
    GameObject* listed = Create("Listed");
    manager->ObjectsToManage = {listed, nullptr};
    MakeSpot(Entity("NPC"), RespawnedObjectType::Entity, {});
    GameObject* bench = Create("Bench");
    bench->transform()->SetParent(city->transform());
    bench->AddComponent<PseudoDynamicObject>();
    Create("LoosePropOutsideTheCity")->AddComponent<PseudoDynamicObject>();
    stash->AddComponent<StashHelper>()->UpdateObjects();
    // Three is the listed object, the bench and the spot. The null entry drops out, and the prop
    // outside the city adds nothing. The object listed by hand keeps its place at the front.
    ASSERT_EQ(manager->ObjectsToManage.size(), 3u);
    EXPECT_EQ(manager->ObjectsToManage[0], listed);
    EXPECT_EQ(manager->ObjectsToManage[1], bench);
    EXPECT_TRUE(log().Contains("Added 2/1 Managing objects found. \nManaging objects: 3"));
}

TEST_F(StashManagerTest, AnEntityPutAwayAliveComesBackAtOnceAKilledOneAfterTheRespawnTime) {
    auto* spot = MakeSpot(Entity("NPC"), RespawnedObjectType::Entity, {-440.0f, 0.0f, -440.0f});
    spot->gameObject()->SetActive(true);
    EXPECT_EQ(spot->transform()->childCount(), 1) << "the placeholder goes at the frame's end";
    Step();
    // No children at all also shows that the spawned entity does not hang under the spot. It goes
    // under the spot's own parent, so switching the spot off does not switch the entity off with
    // it.
    EXPECT_EQ(spot->transform()->childCount(), 0);
    GameObject* first = spot->controlledObject.get();
    ASSERT_NE(first, nullptr) << "the first spawn is at once";
    EXPECT_EQ(first->transform()->parent(), city->transform());
    EXPECT_EQ(first->transform()->position(), spot->transform()->position());

    // Pooled alive (its sector went away): back at the next enable.
    PoolManager::Instance().ReturnToPool(first);
    // Returning the object to the pool also empties the spot's reference, so a null here means
    // that the spot is free, not that the object was destroyed.
    EXPECT_EQ(spot->controlledObject.get(), nullptr);
    Cycle(spot);
    GameObject* second = spot->controlledObject.get();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->activeSelf());

    // Killed: not at the next enable, nor while the spot stays on after 60 s.
    EntityManager::Instance().OnDeath(second->GetComponent<HitEntity>());
    PoolManager::Instance().ReturnToPool(second);
    Cycle(spot);
    EXPECT_EQ(spot->controlledObject.get(), nullptr);
    // 61 s is just past the 60 s respawn time. Waiting is not enough, because the spot looks at
    // the elapsed time when it is enabled, so a player who stays nearby does not see the entity
    // reappear.
    RunFor(61.0f);
    EXPECT_EQ(spot->controlledObject.get(), nullptr);
    Cycle(spot);
    EXPECT_NE(spot->controlledObject.get(), nullptr) << "the first enable after RespawnTime";
}

TEST_F(StashManagerTest, AnEntityWithoutHealthCountsAsUnharmed) {
    GameObject* prefab = world().CreateTemplate("Crate");
    auto* spot = MakeSpot(prefab, RespawnedObjectType::Entity, {});
    spot->gameObject()->SetActive(true);
    // This template has no HitEntity, so the installed lookup finds nothing and no death can be
    // reported. The spot has to treat that as put away alive and spawn at the next enable, with no
    // wait.
    PoolManager::Instance().ReturnToPool(spot->controlledObject.get());
    Cycle(spot);
    EXPECT_NE(spot->controlledObject.get(), nullptr);
}

TEST_F(StashManagerTest, ATakenPickUpComesBackLaterACollectedCollectibleNever) {
    GameObject* money = world().CreateTemplate("Money");
    money->AddComponent<PickUp>();
    auto* spot = MakeSpot(money, RespawnedObjectType::Pickup, {});
    spot->gameObject()->SetActive(true);
    GameObject* taken = spot->controlledObject.get();
    ASSERT_NE(taken, nullptr);
    // Reporting the pick-up as taken plays the part that OnDeath plays for an entity: it starts
    // the wait. It comes before the return to the pool, while the spot still holds the object.
    pickups->OnTakedPickup(taken->GetComponent<PickUp>());
    PoolManager::Instance().ReturnToPool(taken);
    Cycle(spot);
    EXPECT_EQ(spot->controlledObject.get(), nullptr);
    RunFor(60.5f);
    Cycle(spot);
    EXPECT_NE(spot->controlledObject.get(), nullptr);

    GameObject* freshner = world().CreateTemplate("Freshner");
    freshner->AddComponent<CollectionPickup>();
    // The spot is set up as a plain Pickup on purpose; the first enable is expected to change its
    // kind after seeing the CollectionPickup on the template.
    auto* collectible = MakeSpot(freshner, RespawnedObjectType::Pickup, {});
    collectible->gameObject()->SetActive(true);
    EXPECT_EQ(collectible->ObjectType, RespawnedObjectType::CollectionItem)
        << "a collectible's template makes its spot a collectible spot";
    GameObject* element = collectible->controlledObject.get();
    ASSERT_NE(element, nullptr);
    // The two maps mirror each other, one from item to spot and one from spot to item, so a spawn
    // has to enter the pair in both.
    EXPECT_EQ(collections->pickUpRespawnerDict.at(element), collectible);
    EXPECT_EQ(collections->respawnerPickUpDict.at(collectible), element);
    // Marks the spot itself as taken, besides the report on the item. The 121 s that follow are
    // more than two respawn times of 60 s, so the empty spot below cannot be explained by a wait
    // that is still running.
    collectible->SetIsTaken(true);
    pickups->OnTakedPickup(element->GetComponent<PickUp>());
    PoolManager::Instance().ReturnToPool(element);
    RunFor(121.0f);
    Cycle(collectible);
    EXPECT_EQ(collectible->controlledObject.get(), nullptr) << "never again";
}

TEST_F(StashManagerTest, SetNewObjectOnAnActiveSpotSpawnsTheNewTemplateAtOnce) {
    auto* spot =
        MakeSpot<ControlableObjectRespawner>(Entity("CityCar"), RespawnedObjectType::Entity, {});
    spot->gameObject()->SetActive(true);
    GameObject* old = spot->GetControlledObject();
    ASSERT_NE(old, nullptr);
    EntityManager::Instance().OnDeath(old->GetComponent<HitEntity>());
    PoolManager::Instance().ReturnToPool(old); // killed: its own respawn time would wait
    GameObject* sports = Entity("SportsCar");
    spot->SetNewObject(sports, RespawnedObjectType::None, true);
    ASSERT_NE(spot->GetControlledObject(), nullptr);
    // The pool remembers which template each copy came from. Comparing that proves the new car was
    // spawned, where a non-null object alone could still be the old one.
    EXPECT_EQ(PoolManager::Instance().PrefabOf(spot->GetControlledObject()), sports);
    EXPECT_EQ(spot->ObjectType, RespawnedObjectType::Entity) << "None keeps the kind";
}

// A guard spot's NPC runs the combat brain as a maniac; a plain spot's the quiet one.
TEST_F(StashManagerTest, SpawnedNpcsTakeTheirSpotsBrain) {
    auto* quiet = Create("Brain/Quiet")->AddComponent<BaseControllerNPC>();
    auto* smart = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();
    GameObject* gang = world().CreateTemplate("Gang");
    auto* root = gang->AddComponent<HumanoidNPC>();
    root->Controllers = {{Type::Simple, quiet}, {Type::Smart, smart}};
    // Pedestrian has no entry in Controllers. The walker ends up with Simple as its quiet type, so
    // the spawn must have set it rather than kept the template's value.
    root->QuietControllerType = Type::Pedestrian;
    gang->AddComponent<BaseStatusNPC>();

    auto* walker = MakeSpot(gang, RespawnedObjectType::Entity, {});
    auto* guard = MakeSpot(gang, RespawnedObjectType::Entity, {5.0f, 0.0f, 0.0f});
    // The two spots share one template and differ in this flag and their position, so the
    // difference in brains comes from the spot and not from the prefab.
    guard->SpawnGuardNpc = true;
    walker->gameObject()->SetActive(true);
    guard->gameObject()->SetActive(true);
    auto* walking = walker->controlledObject->GetComponent<HumanoidNPC>();
    auto* guarding = guard->controlledObject->GetComponent<HumanoidNPC>();
    EXPECT_EQ(walking->QuietControllerType, Type::Simple);
    EXPECT_EQ(walking->CurrentControllerType(), Type::Simple);
    EXPECT_EQ(guarding->CurrentControllerType(), Type::Smart);
    auto* brain = dynamic_cast<SmartHumanoidController*>(guarding->CurrentController());
    ASSERT_NE(brain, nullptr);
    EXPECT_TRUE(brain->IsFCKingManiac);
}

} // namespace
