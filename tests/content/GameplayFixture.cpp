/*
 * Builds a play-through of "Game" in stages that tests call in order. The constructor empties the
 * static stores, LoadGame writes the settings, loads the scene and fills root, and MoveRobot and
 * ArmWithPistol then work on root, so LoadGame must come before them. HoldFire goes through the
 * touch input instead of calling the weapon.
 */
#include "tests/content/GameplayFixture.h"

#include "content/Content.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputScript.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/QualityManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"

#include <gtest/gtest.h>

namespace testing_support {

GameplayFixture::GameplayFixture() {
    engine::PlayerPrefs::Reset();
    BaseProfile::ClearResetStages();
    PlayerStoreProfile::ClearLoadout();
    content::RegisterContent(world());
}

GameplayFixture::~GameplayFixture() {
    // Stopped first, so a script that a test left playing cannot feed touches into the next test.
    engine::InputScript::Stop();
    BaseProfile::ClearResetStages();
    PlayerStoreProfile::ClearLoadout();
    engine::PlayerPrefs::Reset();
}

void GameplayFixture::LoadGame() {
    // Both settings go into the store before the load, so the scene starts with them.
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    BaseProfile::StoreValue<int>(QualityManager::MidQualityLevelIndex,
                                 QualityManager::QualityLevelKey);
    world().LoadScene("Game");
    Step();
    root = engine::GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(root, nullptr);
}

void GameplayFixture::MoveRobot(const engine::Vector3& at) {
    // Transform and rigidbody are set together, so the physics step does not start from the old
    // place.
    root->transform()->SetPosition(at);
    root->GetComponent<engine::Rigidbody>()->SetPosition(at);
    Step();
}

// The rounds are stocked and the ammo count refreshed before the weapon is put into its slot and
// chosen.
void GameplayFixture::ArmWithPistol() {
    ShopManager::Instance()->SetBIValue(content::scenes::Mm9ItemID, 100);
    const auto* rounds = dynamic_cast<const GameItemAmmo*>(
        ShopManager::Instance()->GetItem(content::scenes::Mm9ItemID));
    ASSERT_NE(rounds, nullptr);
    AmmoManager::Instance()->UpdateAmmo(rounds->AmmoType);
    engine::Transform* hand = root->transform()->Find(
        "Robot/metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/"
        "WeaponsPlaceholder");
    ASSERT_NE(hand, nullptr);
    engine::GameObject* copy =
        world().Instantiate(*world().GetTemplate(content::scenes::GlockTemplate), hand);
    // The copy gets one active frame before it is switched off and handed to slot 3, the same slot
    // that is chosen below.
    Step();
    copy->SetActive(false);
    auto* holder = root->GetComponent<WeaponController>();
    holder->WeaponSet.Slots[3].WeaponInstance = copy->GetComponent<RangedWeapon>();
    holder->ChooseSlot(3);
}

void GameplayFixture::HoldFire(float seconds) {
    // Began and ended share the id 4, which makes them one finger. The point has to lie on the
    // fire button, so a new HUD layout means a new point here.
    engine::InputFeed::TouchBegan(4, {1180, 100});
    RunFor(seconds);
    engine::InputFeed::TouchEnded(4);
    Step();
}

} // namespace testing_support
