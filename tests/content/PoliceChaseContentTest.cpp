// A police chase in the real "Game": the robot shoots passers-by with the fire touch, earns a
// wanted star, and once the traffic has started a police car comes and catches up with it.

#include "content/Content.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/TargetManager.h"
#include "game/city/TrafficManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/driving/Autopilot.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/QualityManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/content/GameplayFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;

class PoliceChaseContentTest : public testing_support::GameplayFixture {};

TEST_F(PoliceChaseContentTest, ShootingPassersByBringsAPoliceCarThatCatchesUpWithTheRobot) {
    // Aimed by hand, the crosshair in the middle; the middle quality keeps the traffic caps.
    LoadGame();
    GameObject* robot = root;
    TrafficManager* traffic = TrafficManager::InstanceOrNull();
    ASSERT_NE(traffic, nullptr);
    FactionsManager& factions = FactionsManager::Instance();
    ASSERT_EQ(factions.CurrentStarsCount(), 0);

    ArmWithPistol();

    // Passers-by in front of the robot: each one shot is a crime against a friend of the
    // police; the second makes the first star.
    for (int victims = 0; victims < 2; ++victims) {
        auto* victim = PoolManager::Instance().GetFromPool<HumanoidStatusNPC>(
            world().GetTemplate(content::scenes::PedestrianNpcTemplate),
            robot->transform()->position() + robot->transform()->forward() * 5.0f,
            engine::Quaternion::LookRotation(-robot->transform()->forward()));
        ASSERT_NE(victim, nullptr);
        ASSERT_EQ(victim->Faction, Faction::Civilian);
        const float health = victim->Health->Current;
        for (int burst = 0; burst < 10 && victim->Health->Current >= health; ++burst) {
            HoldFire(0.3f);
        }
        ASSERT_LT(victim->Health->Current, health) << "shot " << victims;
    }
    EXPECT_GE(factions.CurrentStarsCount(), 1) << "wanted";

    // The traffic starts 10 s after the scene; its first vehicle spawn sends the police.
    RunFor(10.5f - engine::Time::timeSinceLevelLoad());
    ASSERT_TRUE(traffic->Awaked());
    GameObject* police = nullptr;
    for (int frame = 0; frame < 30 * 3 && police == nullptr; ++frame) {
        Step();
        for (const auto& vehicle : traffic->spawnedVehicle) {
            if (vehicle && vehicle->GetComponentInChildren<Autopilot>() != nullptr) {
                police = vehicle.get();
            }
        }
    }
    ASSERT_NE(police, nullptr) << "a police car spawned";
    EXPECT_GE(traffic->currentCopsVehicleCount, 1);
    auto* pilot = police->GetComponentInChildren<Autopilot>();
    EXPECT_TRUE(pilot->IsWorking());
    const auto distance = [&] {
        return (police->transform()->position() - robot->transform()->position()).magnitude();
    };
    const float start = distance();
    EXPECT_GT(start, 50.0f);
    float closest = start;
    for (int frame = 0; frame < 30 * 20 && closest > 20.0f; ++frame) {
        Step();
        closest = std::min(closest, distance());
    }
    EXPECT_LT(closest, 20.0f) << "the police car caught up with the robot";
}

} // namespace
