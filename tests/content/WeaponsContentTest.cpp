#include "content/Content.h"
#include "content/scenes/NpcTemplates.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Projectiles.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/WeaponHud.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/HitEntity.h"
#include "game/characters/HumanoidStatusNPC.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/npc/HumanoidNPC.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/BallisticProjectile.h"
#include "game/weapons/BloodHitEffect.h"
#include "game/weapons/DamageOverTimeArea.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/RangeWeaponProjectile.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <span>
#include <vector>

namespace {

// Rounds bought as the shop buys them: the count, then the stock reads it again.
void BuyRounds(int itemID, int count) {
    ShopManager::Instance()->SetBIValue(itemID, count);
    const auto* rounds =
        dynamic_cast<const GameItemAmmo*>(ShopManager::Instance()->GetItem(itemID));
    if (rounds != nullptr && AmmoManager::Instance() != nullptr) {
        AmmoManager::Instance()->UpdateAmmo(rounds->AmmoType);
    }
}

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
        PlayerStoreProfile::ClearLoadout();
        content::RegisterContent(world());
    }
    ~WeaponsContentTest() override {
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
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
    BuyRounds(content::scenes::Mm9ItemID, 34);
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

// Aimed by hand, the crosshair's ray from behind the robot crosses the robot's own body first:
// the rounds still go to the gangster standing under the crosshair, not past its side.
TEST_F(WeaponsContentTest, TheFireTouchHitsAGangsterStandingFiveMetresAhead) {
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    LoadGame();
    BuyRounds(content::scenes::Mm9ItemID, 34);
    auto* glock = Hold<RangedWeapon>(content::scenes::GlockTemplate,
                                     "Robot/metarig/hips/spine/chest/shoulder.R/upper_arm.R/"
                                     "forearm.R/hand.R/WeaponsPlaceholder",
                                     3);
    const Vector3 ahead = root->transform()->position() + root->transform()->forward() * 5.0f;
    auto* gangster = PoolManager::Instance().GetFromPool<HumanoidNPC>(
        world().GetTemplate(content::scenes::GangNpcTemplate), ahead,
        engine::Quaternion::LookRotation(-root->transform()->forward()));
    ASSERT_NE(gangster, nullptr);
    auto* status = gangster->StatusNpc->GetComponent<HumanoidStatusNPC>();
    ASSERT_NE(status, nullptr);
    Step();

    HoldFire(1.0f);
    EXPECT_GE(17 - glock->AmmoInCartridgeCount(), 2) << "it fired";
    EXPECT_LT(status->Health->Current, status->Health->Max) << "the rounds hit the gangster";
}

// The RPG bought into the heavy slot and two rockets: the player opens the choice panel from
// the weapon icon and picks the RPG, then holds the fire area. A rocket (no ray) leaves the
// muzzle, flies at the dummy under the crosshair, hits it directly and goes off, and its blast
// also hurts a gang member standing beside it; the tube reloads from the reserve.
TEST_F(WeaponsContentTest, TheRobotsRocketFliesToTheDummyAndItsBlastHurtsTheManBesideIt) {
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    LoadGame();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    constexpr int RocketItemID = content::scenes::Mm9ItemID + 5;
    BuyRounds(RocketItemID, 2);
    auto* launcher = dynamic_cast<GameItemWeapon*>(shop->GetItem(content::scenes::RPGItemID));
    ASSERT_NE(launcher, nullptr);
    const int slot = holder->WeaponSet.GetEmptySlotOfTypeInt(
        WeaponController::GetTargetSlot(launcher->Weapon.get()));
    EXPECT_EQ(slot, 4) << "the Heavy slot";
    EXPECT_EQ(holder->EquipWeapon(launcher, slot, false), 0);
    HitEntity* dummy = Dummy(Vector3(0, 1.5f, 15), Vector3(4, 4, 4));
    dummy->Health->Setup(1000.0f, 1000.0f);
    HitEntity* beside = Dummy(Vector3(5.0f, 1.0f, 13.0f), Vector3(0.6f, 2.0f, 0.6f));

    Tap(content::scenes::WeaponIcon);
    Tap((std::string(content::scenes::WeaponPanel) + "/Slot4").c_str());
    auto* rpg = dynamic_cast<RangeWeaponProjectile*>(holder->currentWeapon.get());
    ASSERT_NE(rpg, nullptr) << "the RPG in hand";
    EXPECT_EQ(rpg->WeaponNameInList, WeaponNameList::RPG);
    Step();
    ASSERT_NE(rpg->AmmoContainer.get(), nullptr);
    EXPECT_EQ(rpg->AmmoInCartridgeCount(), 1);
    const float startHealth = body->Health->Current;

    engine::InputFeed::TouchBegan(4, {1180, 100});
    BallisticProjectile* rocket = nullptr;
    for (int i = 0; i < 120 && rocket == nullptr; ++i) {
        Step();
        for (BallisticProjectile* each : engine::FindObjectsOfType<BallisticProjectile>()) {
            rocket = each->gameObject()->activeInHierarchy() ? each : rocket;
        }
    }
    engine::InputFeed::TouchEnded(4);
    ASSERT_NE(rocket, nullptr) << "a rocket left the tube";
    EXPECT_EQ(rocket->gameObject()->layer(), 17) << "on the projectiles' layer";
    EXPECT_EQ(rpg->AmmoInCartridgeCount(), 0);
    EXPECT_FLOAT_EQ(dummy->Health->Current, 1000.0f) << "not a ray: nothing hit yet";
    Step();
    EXPECT_GT(rocket->rigidBody->velocity().z, 45.0f) << "at 50 m/s towards the dummy";

    RunFor(1.0f);
    EXPECT_FALSE(rocket->gameObject()->activeInHierarchy()) << "it went off";
    // 50 direct and the blast's 120 at the contact, the rocket's own speed past the face.
    EXPECT_LT(dummy->Health->Current, 1000.0f - 50.0f - 90.0f);
    EXPECT_LT(beside->Health->Current, 100.0f) << "the blast reached the man beside";
    EXPECT_GT(beside->Health->Current, 0.0f) << "a few metres off: hurt, not killed";
    EXPECT_FLOAT_EQ(body->Health->Current, startHealth) << "the robot is far from its blast";
    // Fire again with the tube empty, past the 1.5 s between shots: it reloads from the bought
    // rockets.
    RunFor(0.5f);
    HoldFire(0.2f);
    RunFor(2.5f);
    EXPECT_EQ(rpg->AmmoInCartridgeCount(), 1) << "reloaded from the bought rockets";
    EXPECT_EQ(shop->GetBIValue(RocketItemID, false), 0) << "the second of the two bought";
}

// Projectiles fly on their own layer, meeting only what is solid; every launcher's projectile
// is there, with continuous collision and a blast; mounted launchers never run dry.
TEST_F(WeaponsContentTest, EveryLauncherFiresAProjectileOnItsLayerThatEndsInABlast) {
    constexpr int ProjectileLayer = 17;
    EXPECT_EQ(engine::LayerMask::NameToLayer("Projectile"), ProjectileLayer);
    for (int solid : {0, 8, 9, 10, 11, 12, 13}) {
        EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(ProjectileLayer, solid)) << solid;
    }
    for (int passed : {2, 4, 14, 15, 16, 21, 17}) {
        EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(ProjectileLayer, passed)) << passed;
    }
    struct Row {
        const char* launcher;
        const char* projectile;
        bool mounted;
    };
    for (const Row row : {Row{content::scenes::RPGTemplate, "Rocket", false},
                          Row{content::scenes::LauncherTemplate, "Grenade", false},
                          Row{content::scenes::BFGTemplate, "PlasmaBall", false},
                          Row{content::scenes::TankCannonTemplate, "TankShell", true},
                          Row{content::scenes::VehicleLauncherTemplate, "Rocket", true},
                          Row{content::scenes::MechLauncherTemplate, "MechHomingRocket", true}}) {
        GameObject* gun = world().GetTemplate(row.launcher);
        ASSERT_NE(gun, nullptr) << row.launcher;
        auto* launcher = gun->GetComponent<RangeWeaponProjectile>();
        ASSERT_NE(launcher, nullptr) << row.launcher;
        EXPECT_NE(gun->transform()->Find("Muzzle"), nullptr) << row.launcher;
        EXPECT_EQ(launcher->IsFiniteAmmo, !row.mounted) << row.launcher;
        GameObject* projectile = launcher->Projectile.get();
        ASSERT_NE(projectile, nullptr) << row.launcher;
        EXPECT_EQ(projectile->name(), row.projectile);
        EXPECT_EQ(projectile->layer(), ProjectileLayer) << row.projectile;
        auto* body = projectile->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr) << row.projectile;
        EXPECT_FALSE(body->isKinematic()) << row.projectile;
        EXPECT_EQ(body->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic)
            << row.projectile;
        auto* kind = projectile->GetComponent<::Projectile>();
        ASSERT_NE(kind, nullptr) << row.projectile;
        ASSERT_NE(kind->ExplosionPrefab.get(), nullptr) << row.projectile;
        EXPECT_NE(kind->ExplosionPrefab->GetComponent<Explosion>(), nullptr) << row.projectile;
    }
}

// The BFG's plasma ball bursts on the dummy and leaves its cloud there: 30 direct, the small
// blast's 40, then 25 energy a second while the cloud lasts (6 s), and none after.
TEST_F(WeaponsContentTest, TheBFGsPlasmaBallLeavesABurningCloudOnTheDummy) {
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    LoadGame();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    constexpr int BatteryItemID = content::scenes::Mm9ItemID + 7;
    BuyRounds(BatteryItemID, 1);
    HitEntity* dummy = Dummy(Vector3(0, 1.5f, 12), Vector3(4, 4, 4));
    dummy->Health->Setup(1000.0f, 1000.0f);
    Hold<RangeWeaponProjectile>(content::scenes::BFGTemplate,
                                "Robot/metarig/hips/spine/"
                                "chest/shoulder.R/upper_arm.R/"
                                "forearm.R/hand.R/"
                                "WeaponsPlaceholder",
                                4);
    HoldFire(0.3f);
    DamageOverTimeArea* cloud = nullptr;
    for (int i = 0; i < 150 && cloud == nullptr; ++i) {
        Step();
        for (DamageOverTimeArea* each : engine::FindObjectsOfType<DamageOverTimeArea>()) {
            cloud = each->gameObject()->activeInHierarchy() && each->IsActive() ? each : cloud;
        }
    }
    ASSERT_NE(cloud, nullptr) << "the ball burst and left its cloud";
    EXPECT_EQ(cloud->gameObject()->name().rfind(content::scenes::PlasmaCloudTemplate, 0), 0u);
    EXPECT_EQ(cloud->areaInitiator.get(), body) << "the robot's cloud";
    const float afterBurst = dummy->Health->Current;
    EXPECT_NEAR(1000.0f - afterBurst, 30.0f + 40.0f, 5.0f)
        << "direct and the blast near its centre";
    RunFor(3.0f);
    EXPECT_NEAR(afterBurst - dummy->Health->Current, 75.0f, 0.01f) << "25 energy a second";
    RunFor(4.0f);
    const float afterCloud = dummy->Health->Current;
    EXPECT_FALSE(cloud->IsActive()) << "6 s of cloud";
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(dummy->Health->Current, afterCloud);
}

// In the test range the burning zone left of the start burns a dummy standing in it 100 a
// second for as long as it stays; one outside, and the robot, are never touched.
TEST_F(WeaponsContentTest, TheRangesBurningZoneBurnsWhatStandsInItEverySecond) {
    world().LoadScene(content::scenes::WeaponsRange);
    Step();
    root = GameObject::Find(content::scenes::PlayerObject);
    ASSERT_NE(root, nullptr);
    GameObject* zone = GameObject::Find(content::scenes::BurningZoneObject);
    ASSERT_NE(zone, nullptr);
    auto* burning = zone->GetComponent<DamageOverTimeArea>();
    ASSERT_NE(burning, nullptr);
    EXPECT_TRUE(burning->IsPermanent());
    EXPECT_TRUE(burning->IsActive()) << "on from the start";
    const Vector3 centre = zone->transform()->position();
    HitEntity* inside = Dummy(centre - root->transform()->position(), Vector3(0.6f, 1.6f, 0.6f));
    inside->Health->Setup(1000.0f, 1000.0f);
    HitEntity* outside = Dummy(centre + Vector3(4.0f, 0, 0) - root->transform()->position(),
                               Vector3(0.6f, 1.6f, 0.6f));
    body = root->GetComponent<Player>();
    const float robot = body->Health->Current;
    // The zone tics on its own clock, once a second from the scene's start: the first burn
    // comes within a second (and a step) of stepping in.
    RunFor(1.1f);
    const float first = inside->Health->Current;
    EXPECT_TRUE(first == 900.0f || first == 800.0f) << first;
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(first - inside->Health->Current, 200.0f);
    EXPECT_FLOAT_EQ(outside->Health->Current, 100.0f);
    EXPECT_FLOAT_EQ(body->Health->Current, robot);
    for (const char* dummy : {"Range/Dummy2", "Range/Dummy4", "Range/Dummy10"}) {
        EXPECT_NE(GameObject::Find(dummy), nullptr) << dummy;
    }
}

// Every round that hits the dummy shows blood where the ray met it: a pooled splash there.
TEST_F(WeaponsContentTest, TheRobotsShotsBleedTheDummyWhereTheyHit) {
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    LoadGame();
    BuyRounds(content::scenes::Mm9ItemID, 34);
    BloodHitEffect* blood = BloodHitEffect::Instance();
    ASSERT_NE(blood, nullptr);
    ASSERT_EQ(blood->BloodSFXPrefabs.size(), 2u);
    EXPECT_NE(blood->gameObject(), GameObject::Find("Managers")) << "moves alone to each hit";
    HitEntity* dummy = Dummy(Vector3(0, 1.5f, 12), Vector3(4, 4, 4));
    auto* glock = Hold<RangedWeapon>(content::scenes::GlockTemplate,
                                     "Robot/metarig/hips/spine/"
                                     "chest/shoulder.R/upper_arm.R/"
                                     "forearm.R/hand.R/"
                                     "WeaponsPlaceholder",
                                     3);

    engine::InputFeed::TouchBegan(4, {1180, 100});
    RunFor(0.6f);
    const int fired = 17 - glock->AmmoInCartridgeCount();
    ASSERT_GE(fired, 2);
    EXPECT_EQ(blood->EmitCount, fired) << "one mark a round";
    EXPECT_EQ(blood->transform()->position(), glock->LastHitPosition);
    EXPECT_NEAR(glock->LastHitPosition.z, dummy->transform()->position().z - 2.0f, 0.05f)
        << "on the dummy's near face";
    std::vector<engine::ParticleSystem*> splashes(16);
    const int out =
        PoolManager::Instance().GetItemInUse(std::span<engine::ParticleSystem*>(splashes));
    int atTheLastHit = 0;
    for (int i = 0; i < out; ++i) {
        atTheLastHit +=
            splashes[static_cast<std::size_t>(i)]->transform()->position() == glock->LastHitPosition
                ? 1
                : 0;
    }
    EXPECT_GE(atTheLastHit, 1) << "a splash plays at the last hit";
    engine::InputFeed::TouchEnded(4);
    Step();
    EXPECT_LT(dummy->Health->Current, 100.0f);
}

// The fists hang on the chest: a punch's window hits a dummy standing in front once, for the
// fists' 10 and the melee damage stat.
TEST_F(WeaponsContentTest, TheFistsPunchTheDummyInFrontOncePerPunch) {
    LoadGame();
    HitEntity* dummy = Dummy(Vector3(0, 1.2f, 0.9f), Vector3(0.6f, 1.6f, 0.4f));
    auto* fists = dynamic_cast<MeleeWeapon*>(holder->currentWeapon.get());
    ASSERT_NE(fists, nullptr) << "the body's own fists in hand";
    EXPECT_EQ(fists->transform()->parent()->gameObject()->name(), "FistsPlaceholder");
    HoldFire(0.3f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(dummy->Health->Current, 100.0f - 10.0f * holder->meleeWeaponDamageMultipler)
        << "one punch";
    EXPECT_LT(dummy->Health->Current, 100.0f);
    EXPECT_GT(fists->lastAttackTime, 0.0f);
}

// The shop puts a bought pistol into the first free pistol slot; the player opens the choice
// panel from the weapon icon, picks that slot, shoots and sees the rounds count down; the saved
// loadout brings the pistol back after the scene is loaded again.
TEST_F(WeaponsContentTest, ThePlayerPicksThePistolSlotOnThePanelShootsAndKeepsItAfterAReload) {
    BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
    LoadGame();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    BuyRounds(content::scenes::Mm9ItemID, 34);
    auto* pistol = dynamic_cast<GameItemWeapon*>(shop->GetItem(content::scenes::GlockItemID));
    ASSERT_NE(pistol, nullptr);
    ASSERT_EQ(holder->WeaponSet.Slots.size(), 6u);
    const int slot = holder->WeaponSet.GetEmptySlotOfTypeInt(
        WeaponController::GetTargetSlot(pistol->Weapon.get()));
    EXPECT_EQ(slot, 2) << "the Additional slot";
    EXPECT_EQ(holder->EquipWeapon(pistol, slot, false), 0);
    HitEntity* dummy = Dummy(Vector3(0, 1.5f, 12), Vector3(4, 4, 4));
    auto* ammo =
        GameObject::Find(content::scenes::WeaponAmmoText)->GetComponent<engine::ui::Text>();
    EXPECT_FALSE(ammo->enabled()) << "the fists in hand";

    Tap(content::scenes::WeaponIcon);
    GameObject* panel = GameObject::Find(content::scenes::WeaponPanel);
    ASSERT_NE(panel, nullptr) << "the choice panel is up";
    EXPECT_TRUE(GameplayUtils::OnPause());
    Tap((std::string(content::scenes::WeaponPanel) + "/Slot5").c_str());
    EXPECT_TRUE(panel->activeSelf()) << "the locked slot offers its purchase instead";
    GameObject* question = GameObject::Find("UI/Overlay/YesNoPanel/Content");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->activeSelf());
    Tap("UI/Overlay/YesNoPanel/Content/NoButton");
    EXPECT_FALSE(question->activeSelf()) << "declined";
    EXPECT_TRUE(panel->activeSelf());
    Tap((std::string(content::scenes::WeaponPanel) + "/Slot2").c_str());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause());
    auto* glock = dynamic_cast<RangedWeapon*>(holder->currentWeapon.get());
    ASSERT_NE(glock, nullptr);
    EXPECT_EQ(glock->WeaponNameInList, WeaponNameList::Glock);
    EXPECT_EQ(glock->Tracer.get(), world().GetTemplate(content::scenes::BulletTraceTemplate));
    EXPECT_EQ(holder->currentSlotIndex, 2);
    Step();
    EXPECT_TRUE(ammo->enabled());
    EXPECT_EQ(ammo->text(), "17 / 17");

    HoldFire(1.0f);
    const int fired = 17 - glock->AmmoInCartridgeCount();
    EXPECT_GE(fired, 2);
    EXPECT_FLOAT_EQ(dummy->Health->Current, 100.0f - 12.0f * static_cast<float>(fired));
    EXPECT_EQ(ammo->text(), std::to_string(17 - fired) + " / 17");

    // The next game: the saved loadout is read again and re-applied to the new body, as the
    // shop's start-up does.
    world().LoadScene("Game");
    Step();
    PlayerStoreProfile::LoadLoadout();
    holder = GameObject::Find(content::scenes::PlayerObject)->GetComponent<WeaponController>();
    ShopManager* again = ShopManager::Instance();
    const auto& weapons = PlayerStoreProfile::CurrentLoadout().Weapons;
    ASSERT_EQ(weapons.count("WeaponSlot2"), 1u);
    EXPECT_EQ(weapons.at("WeaponSlot2"), content::scenes::GlockItemID);
    for (const auto& [key, id] : weapons) {
        auto* item = dynamic_cast<GameItemWeapon*>(again->GetItem(id));
        if (item != nullptr) {
            holder->EquipWeapon(item, Game::Shop::Loadout::WeaponSlotFromKey(key), false);
        }
    }
    holder->ChooseSlot(2);
    ASSERT_NE(holder->currentWeapon.get(), nullptr);
    EXPECT_EQ(holder->currentWeapon->WeaponNameInList, WeaponNameList::Glock);
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
