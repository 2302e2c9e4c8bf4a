/*
 * Checks which car stands in the garage of the real "Game": after a choice, after a trip to the
 * menu and back, and when the saved choice cannot be read. Play enters the scene, InTheGarage asks
 * the garage's respawner for its present car, and Is compares that car with a content template.
 * The store is static and outlives a scene change, which is what lets a second Play see the first
 * one's choice.
 */
#include "content/Content.h"
#include "content/scenes/Garage.h"
#include "content/scenes/Vehicles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/city/ControlableObjectRespawner.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/GarageManager.h"
#include "game/driving/GarageSensor.h"
#include "game/shop/GameItemVehicle.h"
#include "game/shop/ItemsManager.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace {

using engine::GameObject;

class GarageContentTest : public testing_support::SceneFixture {
protected:
    GarageContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~GarageContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    // The 1.5 s give the garage time to have its car and the sensor time to notice it. A second
    // call starts a new game in the same world with the same store.
    void Play() {
        world().LoadScene("Game");
        RunFor(1.5f);
    }
    // The full key as PlayerPrefs knows it. BaseProfile calls take VehicleKey without the prefix;
    // the raw key is needed to write text that is not a valid saved value.
    static std::string Key() {
        return std::string(BaseProfile::SerializationPrefix) + GarageManager::VehicleKey;
    }
    // Gives null when the manager or its respawner is absent, which Is turns into a plain failed
    // expectation instead of a crash.
    GameObject* InTheGarage() {
        GarageManager* garage = GarageManager::Instance();
        return garage != nullptr && garage->MainRespawner
                   ? garage->MainRespawner->GetControlledObject()
                   : nullptr;
    }
    // Recognises a car by the prefab the pool made it from, not by its object name, so it works
    // for cars that came out of the pool.
    bool Is(const GameObject* object, const char* templateName) {
        return object != nullptr &&
               PoolManager::Instance().PrefabOf(object) == world().GetTemplate(templateName);
    }
};

// The player chooses the sports car while the city car stands in the empty garage: it is
// swapped at once, and the next game starts with it in the garage.
TEST_F(GarageContentTest, TheChosenCarIsInTheGarageAtOnceAndStillThereNextGame) {
    Play();
    GameObject* old = InTheGarage();
    ASSERT_TRUE(Is(old, content::scenes::TestCar)) << "the city car by default";
    auto* sensor = GameObject::Find(content::scenes::GarageSensorObject)
                       ->GetComponent<Game::Vehicle::GarageSensor>();
    // This sets up the case under test: the swap must go through although the sensor already
    // counts one vehicle, the garage's own.
    ASSERT_EQ(sensor->enteredVehicles.size(), 1u) << "the sensor sees it parked";
    ItemsManager* items = ItemsManager::Instance();
    ASSERT_NE(items, nullptr);
    auto* sports = dynamic_cast<GameItemVehicle*>(items->GetItem(content::scenes::SportsCarItemID));
    ASSERT_NE(sports, nullptr);
    ASSERT_NE(dynamic_cast<GameItemVehicle*>(items->GetItem(content::scenes::CityCarItemID)),
              nullptr);

    // The next checks run without a step, so the swap must be done when the call returns. The old
    // car is switched off, not destroyed, which is why old can still be read.
    GarageManager::Instance()->SetVehicle(sports);
    EXPECT_FALSE(old->activeSelf());
    EXPECT_TRUE(Is(InTheGarage(), content::scenes::SportsCar));
    // The fallback 0 differs from 1002, so a choice that was never saved would fail here.
    EXPECT_EQ(BaseProfile::ResolveValue<int>(GarageManager::VehicleKey, 0), 1002);
    RunFor(1.0f);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);

    world().LoadScene("Menu");
    RunFor(0.5f);
    Play();
    EXPECT_TRUE(Is(InTheGarage(), content::scenes::SportsCar)) << "kept for the next game";
}

TEST_F(GarageContentTest, AMalformedSavedVehicleIsReportedKeptAndLeavesTheGarageAsAuthored) {
    // The brace is never closed, so the text is neither a number nor valid JSON. It is written
    // before Play so that the scene meets it while loading, and it must still be there, unchanged,
    // afterwards.
    engine::PlayerPrefs::SetString(Key(), "{\"not\": \"an id\"");
    Play();
    EXPECT_TRUE(Is(InTheGarage(), content::scenes::TestCar));
    EXPECT_EQ(engine::PlayerPrefs::GetString(Key()), "{\"not\": \"an id\"") << "no progress lost";
    EXPECT_GE(log().Count(engine::LogLevel::Error), 1) << "reported";
}

} // namespace
