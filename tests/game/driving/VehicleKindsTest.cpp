/*
 * Covers behaviour around a vehicle: impact sounds, a dummy driver, collisions passed on from
 * another body, body paint and the engine loop. Impacts are fed straight into the collision hooks
 * with contacts from the base fixture, and the outcome is read from pooled sound sources or from
 * health. The sound tests depend on time, as a clip must end before the next case can be judged.
 * Several checks return an object to the pool, because part of what is tested is what a return
 * resets and what it keeps.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/ai/DriverLeaving.h"
#include "game/characters/DriverStatus.h"
#include "game/core/PointSoundManager.h"
#include "game/vehicles/DummyDriver.h"
#include "game/vehicles/OnCollisionEnterRerouting.h"
#include "game/vehicles/VehicleSound.h"
#include "tests/game/driving/VehicleFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using driving_tests::VehicleFixture;
using engine::GameObject;
using engine::Vector3;

class VehicleKindsTest : public VehicleFixture {
protected:
    VehicleKindsTest() {
        DriverLeaving::Install();
        GameObject* emitter = world().CreateTemplate("PointSound");
        // Play on awake is off, so an emitter is heard because a sound was asked for and not
        // because it was spawned.
        emitter->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        sounds = Create("PointSoundManager")->AddComponent<PointSoundManager>();
        sounds->pointSound = emitter;
        for (auto [name, type] : {std::pair{"CarHit", TypeOfSound::CarHit},
                                  std::pair{"StrongCarHit", TypeOfSound::StrongCarHit},
                                  std::pair{"CarHitHuman", TypeOfSound::CarHitHuman},
                                  std::pair{"CarHitCar", TypeOfSound::CarHitCar}}) {
            PointSoundManager::AudioClipConfig config;
            config.name = name;
            // At 0.3 s a clip is over within the 0.5 s that the impact test runs between its
            // cases.
            config.clip = engine::AudioClip::FromLength(name, 0.3f);
            config.type = type;
            sounds->AudioClips.push_back(config);
        }
    }

    // Names of the point sounds playing now.
    std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (auto* source : world().FindObjectsOfType<engine::AudioSource>()) {
            // Being in use in the pool singles out emitters that were handed out; the template and
            // sources placed elsewhere in the scene are skipped. A source must also have a clip
            // before its name is read.
            if (pool->IsInUse(source->gameObject()) && source->clip() && source->isPlaying()) {
                names.push_back(source->clip()->name());
            }
        }
        return names;
    }

    GameObject* Obstacle(int layer, float mass = 0.0f) {
        GameObject* object = Create("Obstacle");
        object->SetLayer(layer);
        object->AddComponent<engine::BoxCollider>();
        // Mass 0 means no rigidbody at all, not a body without weight; the impact table uses this
        // to tell fixed things from loose ones.
        if (mass > 0.0f) {
            object->AddComponent<engine::Rigidbody>()->SetMass(mass);
        }
        return object;
    }

    PointSoundManager* sounds = nullptr;
};

TEST_F(VehicleKindsTest, ImpactSoundsFollowWhatWasHitAndHowHard) {
    struct Case {
        int layer;
        float mass;
        float speed;
        const char* sound; // none when null
    };
    // The pairs at 7 and 8 bracket the speed from which vehicles and characters make a sound. On
    // layer 12 the mass decides: no body gives CarHit, mass 2 gives CarHitHuman and mass 10 gives
    // none. Terrain stays silent even at 40.
    const Case cases[] = {
        {driving_tests::StaticLayer, 0, 1, "CarHit"},
        {driving_tests::BuildingLayer, 0, 30, "StrongCarHit"},
        {driving_tests::VehicleLayer, 0, 7, nullptr},
        {driving_tests::VehicleLayer, 0, 8, "CarHitCar"},
        {13, 0, 7, nullptr},
        {13, 0, 8, "CarHitHuman"},
        {12, 0, 3, "CarHit"},
        {12, 2, 3, "CarHitHuman"},
        {12, 10, 3, nullptr},
        {driving_tests::TerrainLayer, 0, 40, nullptr},
    };
    for (const Case& c : cases) {
        DrivableCar* car = TakeCar();
        // Set below zero so the limit on repeated hits cannot swallow the one hit of this case,
        // even if the pool hands back the car of the case before.
        car->hitTimer = -1.0f;
        GameObject* other = Obstacle(c.layer, c.mass);
        const std::string label = std::to_string(c.layer) + " at " + std::to_string(c.speed);
        car->OnCollisionEnter(Contact(other->GetComponent<engine::Collider>(), {0, 0, -c.speed},
                                      {0, 0, 1}, {0, 0, 2}));
        const std::vector<std::string> playing = Playing();
        if (c.sound == nullptr) {
            EXPECT_TRUE(playing.empty()) << label;
        } else {
            EXPECT_EQ(playing, std::vector<std::string>{c.sound}) << label;
        }
        // Lets the 0.3 s clip finish, otherwise Playing would still report it in the next case.
        RunFor(0.5f);
        pool->ReturnToPool(car->gameObject());
        engine::Object::DestroyImmediate(other);
    }

    // Small loose objects sound at most once per half second.
    DrivableCar* car = TakeCar();
    car->hitTimer = -1.0f;
    GameObject* box = Obstacle(12);
    // Both hits come with no simulated time between them, so the second falls inside the half
    // second and one sound is expected.
    for (int i = 0; i < 2; ++i) {
        car->OnCollisionEnter(
            Contact(box->GetComponent<engine::Collider>(), {0, 0, 5}, {0, 0, 1}, {0, 0, 2}));
    }
    EXPECT_EQ(Playing().size(), 1u);
}

TEST_F(VehicleKindsTest, ASeatedDummyDriverIsTheDriverUntilItGoesBackAndDropsOffInDeepWater) {
    GameObject* riderTemplate = world().CreateTemplate("Rider");
    riderTemplate->AddComponent<DummyDriver>();
    GameObject* seatTemplate = world().CreateTemplate("Seat");
    seatTemplate->AddComponent<DriverStatus>();
    DrivableCar* car = TakeCar();
    auto* rider = pool->GetFromPool(riderTemplate)->GetComponent<DummyDriver>();
    rider->DriverStatus = pool->GetFromPool(seatTemplate)->GetComponent<DriverStatus>();
    car->SetDummyDriver(rider);
    // Set by hand to something other than NoneFaction, so that the reset after the rider's return
    // can be seen.
    StatusOf(car)->Faction = Game::Character::CharacterController::Faction::Civilian;
    EXPECT_EQ(car->CurrentDriver.get(), rider->DriverStatus.get());
    // Returning the rider, not the car, must clear both links on the car; a link left behind would
    // point at an object waiting in the pool.
    pool->ReturnToPool(rider->gameObject());
    EXPECT_FALSE(car->DummyDriver);
    EXPECT_FALSE(car->CurrentDriver);
    EXPECT_EQ(StatusOf(car)->Faction, Game::Character::CharacterController::Faction::NoneFaction);

    rider = pool->GetFromPool(riderTemplate)->GetComponent<DummyDriver>();
    // The model is assigned before InitDriver, and HaveDriver is asserted so that the later false
    // result proves a loss and not a driver that was never there.
    rider->DriverModel = world().CreateTemplate("NextRiderModel");
    rider->InitDriver(car);
    ASSERT_TRUE(rider->HaveDriver());
    // A surface at 3 is well above a car at y = 0, and 0.6 s gives the water check time to run.
    car->WaterSensor->waterTriggersCount = 1;
    car->WaterSensor->waterHeight = 3.0f;
    RunFor(0.6f);
    ASSERT_TRUE(car->DeepInWater);
    EXPECT_FALSE(rider->InVehicle) << "thrown off into the water";
    EXPECT_FALSE(rider->HaveDriver());
    EXPECT_FALSE(car->CurrentDriver);
}

TEST_F(VehicleKindsTest, AChildBodysCollisionsCountForTheVehicle) {
    DrivableCar* car = TakeCar();
    VehicleStatus* status = StatusOf(car);
    // Health is raised to 1000 so that one hit is far from destroying the car and the loss can be
    // read exactly.
    status->Health->Setup(1000.0f, 1000.0f);
    // The part is not parented to the car; the link is the Reciever field alone.
    GameObject* part = Create("Trailer");
    auto* rerouting = part->AddComponent<Game::Vehicle::OnCollisionEnterRerouting>();
    GameObject* wall = Obstacle(driving_tests::BuildingLayer);
    const engine::Collision hit =
        Contact(wall->GetComponent<engine::Collider>(), {0, 0, 10}, {0, 0, 1}, {0, 0, 2});
    rerouting->OnCollisionEnter(hit); // no receiver: nothing
    EXPECT_FLOAT_EQ(status->Health->Current, 1000.0f);
    rerouting->Reciever = car;
    rerouting->OnCollisionEnter(hit);
    // The same hit at speed 10 now costs the car 100: 1000 - 100 = 900.
    EXPECT_FLOAT_EQ(status->Health->Current, 900.0f);
}

TEST_F(VehicleKindsTest, TheBodyIsPaintedOnceWithItsOwnMaterial) {
    auto material = [](const char* name) {
        auto made = std::make_shared<engine::Material>(nullptr);
        made->SetName(name);
        return made;
    };
    DrivableCar* car = TakeCar();
    car->Tuning = true;
    car->BodyMaterials = {material("Red"), material("Blue")};
    auto* single = Create("Shell")->AddComponent<engine::MeshRenderer>();
    // A lone material is replaced whatever its name, here Plain.
    single->SetSharedMaterials({material("Plain")});
    auto* several = Create("Doors")->AddComponent<engine::MeshRenderer>();
    // With several materials the name decides. Slots 0 and 2 begin with Body, and the last of
    // them, slot 2, gets the paint, while Body1 and Glass stay.
    several->SetSharedMaterials({material("Body1"), material("Glass"), material("BodyTrim")});
    auto* none = Create("Glass")->AddComponent<engine::MeshRenderer>();
    none->SetSharedMaterials({material("Glass"), material("Chrome")});
    car->ChangeBodyColor({single, several, none});
    const std::shared_ptr<engine::Material> paint = car->GetBodyMaterial();
    ASSERT_TRUE(paint);
    // Compares pointers, not names: the renderers must share the very material that the car
    // reports.
    EXPECT_EQ(single->sharedMaterials()[0], paint);
    EXPECT_EQ(several->sharedMaterials()[0]->name(), "Body1");
    EXPECT_EQ(several->sharedMaterials()[2], paint) << "the last Body material";
    EXPECT_EQ(none->sharedMaterials()[0]->name(), "Glass");
    EXPECT_EQ(none->sharedMaterials()[1]->name(), "Chrome");
    // Read before the return, since the next car taken is the same object and must still have this
    // index.
    const int chosen = car->bodyMaterialIndex;
    pool->ReturnToPool(car->gameObject());
    EXPECT_EQ(TakeCar()->bodyMaterialIndex, chosen) << "kept across pool cycles";
}

// The clip comes from the sound set, not from a car piece: every kind has one.
TEST_F(VehicleKindsTest, TheEngineLoopIsTheSoundSetsFirstClipForEveryKind) {
    GameObject* soundSet = world().CreateTemplate("Sounds");
    auto* set = soundSet->AddComponent<VehicleSound>();
    set->EngineSounds = {engine::AudioClip::FromLength("Engine1", 2.0f),
                         engine::AudioClip::FromLength("Engine2", 2.0f)};
    // With play on awake off, isPlaying can be true below only if driving started the loop. The
    // template is wired before Drive, which is when the car gets its controller.
    controllerTemplate->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    controllerTemplate->GetComponent<VehicleController>()->EngineAudioSource =
        controllerTemplate->GetComponent<engine::AudioSource>();
    DrivableCar* car = TakeCar();
    car->SoundsPrefab = set;
    car->Drive(nullptr);
    // Kept as a plain pointer, because the source is checked again after GetOut without going
    // through the car's controller.
    engine::AudioSource* engineSource = car->controller->EngineAudioSource.get();
    ASSERT_NE(engineSource, nullptr);
    ASSERT_TRUE(engineSource->clip());
    EXPECT_EQ(engineSource->clip()->name(), "Engine1");
    EXPECT_TRUE(engineSource->isPlaying());
    car->GetOut();
    EXPECT_FALSE(engineSource->clip());
}

} // namespace
