// The NPC kits and the police helicopter's pilot as the content builds them.

#include "content/Content.h"
#include "content/Masks.h"
#include "content/scenes/NpcTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/ai/HelicopterPolice.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/NPCLinks.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/SmartHumanoidWeaponController.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"
#include "tests/support/SceneFixture.h"

namespace {

class NpcWeaponsContentTest : public testing_support::SceneFixture {
protected:
    NpcWeaponsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
        engine::World::ConstructionScope scope(world());
        Create("Pools")->AddComponent<PoolManager>();
    }
    ~NpcWeaponsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }
};

TEST_F(NpcWeaponsContentTest, AFightingPolicemanHoldsTheKitsGlockInHisRightHand) {
    auto* npc = PoolManager::Instance().GetFromPool<HumanoidNPC>(
        world().GetTemplate(content::scenes::PoliceNpcTemplate), engine::Vector3::zero,
        engine::Quaternion::identity);
    ASSERT_NE(npc, nullptr);
    auto* brain = dynamic_cast<SmartHumanoidController*>(
        npc->ChangeController(BaseNPC::NPCControllerType::Smart));
    ASSERT_NE(brain, nullptr);
    ASSERT_TRUE(brain->WeaponController);
    auto* glock = dynamic_cast<RangedWeapon*>(brain->WeaponController->CurrentWeapon());
    ASSERT_NE(glock, nullptr);
    EXPECT_EQ(glock->gameObject()->name(), "Glock");
    EXPECT_TRUE(glock->gameObject()->activeInHierarchy());
    EXPECT_EQ(glock->transform()->parent()->parent(),
              npc->SpecificNpcLinks->RightHand->transform());
    EXPECT_EQ(glock->AmmoCount(), 3 * glock->AmmoCartridgeCapacity);
    EXPECT_EQ(brain->WeaponController->ControllerOwner(), npc->StatusNpc.get());
}

TEST_F(NpcWeaponsContentTest, ThePilotMountsTheVehicleMinigunAndLauncher) {
    engine::GameObject* pilotTemplate =
        world().GetTemplate(content::scenes::HelicopterPilotTemplate);
    ASSERT_NE(pilotTemplate, nullptr);
    auto* pilot = pilotTemplate->GetComponent<HelicopterPolice>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->MinigunPrefab);
    EXPECT_TRUE(pilot->LauncherPrefab);
    EXPECT_EQ(pilot->GroundLayerMask, content::masks::PilotGroundLayerMask);
    EXPECT_TRUE(pilot->AudioSource);
}

} // namespace
