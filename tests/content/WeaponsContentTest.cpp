#include "content/Content.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/shop/ShopManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

constexpr int CharacterLayer = 13;

class WeaponsContentTest : public testing_support::SceneFixture {
protected:
    WeaponsContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        content::RegisterContent(world());
    }
    ~WeaponsContentTest() override {
        BaseProfile::ClearResetStages();
        engine::PlayerPrefs::Reset();
    }

    void LoadGame() {
        world().LoadScene("Game");
        Step();
        root = GameObject::Find(content::scenes::PlayerObject);
        ASSERT_NE(root, nullptr);
        body = root->GetComponent<Player>();
        holder = root->GetComponent<WeaponController>();
        ASSERT_NE(holder, nullptr);
    }

    // A target dummy of the gangs ahead of the robot.
    HitEntity* Dummy(const Vector3& ahead, const Vector3& size) {
        GameObject* object = GameObject::Create("Dummy");
        object->SetLayer(CharacterLayer);
        object->transform()->SetPosition(root->transform()->position() + ahead);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        auto* dummy = object->AddComponent<HitEntity>();
        dummy->Faction = Faction::Gang;
        return dummy;
    }

    // The copy goes under the bone into the holder's slot, and the holder takes it in hand.
    template <class T> T* Hold(const char* templateName, const char* bone, int slot) {
        engine::Transform* parent = root->transform()->Find(bone);
        EXPECT_NE(parent, nullptr) << bone;
        GameObject* copy = world().Instantiate(*world().GetTemplate(templateName), parent);
        auto* weapon = copy->GetComponent<T>();
        Step();
        copy->SetActive(false);
        holder->WeaponSet.Slots[static_cast<std::size_t>(slot)].WeaponInstance = weapon;
        holder->ChooseSlot(slot);
        EXPECT_EQ(holder->currentWeapon.get(), weapon);
        return weapon;
    }

    // The finger on the fire area of the on-foot controls for that long.
    void HoldFire(float seconds) {
        engine::InputFeed::TouchBegan(4, {1180, 100});
        RunFor(seconds);
        engine::InputFeed::TouchEnded(4);
        Step();
    }

    GameObject* root = nullptr;
    Player* body = nullptr;
    WeaponController* holder = nullptr;
};

// Bought rounds, the fire area held: the Glock fires at the dummy under the crosshair through
// the shooting animation, and its reserve is the shop's count.
TEST_F(WeaponsContentTest, TheRobotShootsTheDummyUnderTheCrosshairFromItsBoughtRounds) {
    // A player who aims by hand: the auto-aim's crosshair glides in from the corner.
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    LoadGame();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    shop->SetBIValue(content::scenes::Mm9ItemID, 34);
    HitEntity* dummy = Dummy(Vector3(0, 1.5f, 12), Vector3(4, 4, 4));
    auto* glock = Hold<RangedWeapon>(content::scenes::GlockTemplate,
                                     "Robot/metarig/hips/spine/"
                                     "chest/shoulder.R/upper_arm.R/"
                                     "forearm.R/hand.R/"
                                     "WeaponsPlaceholder",
                                     3);
    ASSERT_NE(glock->AmmoContainer.get(), nullptr);
    EXPECT_EQ(glock->AmmoInCartridgeCount(), 17);
    EXPECT_EQ(glock->AmmoContainer->AmmoCount(), 17);

    HoldFire(1.0f);
    const int fired = 17 - glock->AmmoInCartridgeCount();
    EXPECT_GE(fired, 2) << "a shot every 0.25 s while held";
    EXPECT_LT(dummy->Health->Current, 100.0f);
    EXPECT_FLOAT_EQ(dummy->Health->Current, 100.0f - 12.0f * static_cast<float>(fired))
        << "every round hit the dummy";
    EXPECT_EQ(shop->GetBIValue(content::scenes::Mm9ItemID, false), 17) << "saved at the reload";
}

// The fists hang on the chest: a punch's window hits a dummy standing in front once, for the
// fists' 10 and the melee damage stat.
TEST_F(WeaponsContentTest, TheFistsPunchTheDummyInFrontOncePerPunch) {
    LoadGame();
    HitEntity* dummy = Dummy(Vector3(0, 1.2f, 0.9f), Vector3(0.6f, 1.6f, 0.4f));
    auto* fists =
        Hold<MeleeWeapon>(content::scenes::FistsTemplate, "Robot/metarig/hips/spine/chest", 0);
    HoldFire(0.3f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(dummy->Health->Current, 100.0f - 10.0f * holder->meleeWeaponDamageMultipler)
        << "one punch";
    EXPECT_LT(dummy->Health->Current, 100.0f);
    EXPECT_GT(fists->lastAttackTime, 0.0f);
}

} // namespace
