/*
 * Checks where guns take their rounds from and what they answer when asked whether they can shoot.
 * The player's guns of one type load from a JointAmmoContainer whose count is kept in the shop
 * under the item's ID, while an NPC's gun counts its own rounds and an energy gun lives on its
 * owner's stamina. The tests build guns on the rig, step a frame so that the objects settle, take
 * a gun in hand and then compare counts and states. Order matters: taking a gun loads its
 * cartridge, and putting it away gives the unfired rounds back.
 */
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "game/characters/Human.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/EnergyAmmoRangedWeapon.h"
#include "game/weapons/JointAmmoContainer.h"
#include "game/weapons/MinigunRangedWeapon.h"
#include "tests/game/combat/WeaponRig.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace weapon_rig;
using Game::Character::CharacterController::Human;
using RangedAttackState = Game::Character::CharacterController::RangedAttackState;

// Serves both as the item's ID and as the key of its count in the shop, so a value set under it in
// the shop is the reserve the guns load from.
constexpr int Mm9ItemID = 201;

// The shop, item and container pointers stay null until Stock() runs, and the folder stays empty
// until UseStoreFile() runs, so a test that needs neither leaves nothing on disk.
class AmmunitionTest : public WeaponRig {
protected:
    // The frame length enters the minigun's expected numbers below, so changing it changes how
    // many queries the spin-up takes.
    AmmunitionTest() : WeaponRig(Frames(0.02f, 0.02f)) {}
    ~AmmunitionTest() override {
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }

    // A save store in a file of its own, read again at each call: a restart.
    void UseStoreFile() {
        // The folder is made at the first call and kept for later ones. A second call opens the
        // same path again, which is how values written before it can be read back.
        if (folder.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "ammo-test-XXXXXX").string();
            // mkdtemp writes the final name over the X characters, so it needs a writable string.
            // A failed ASSERT leaves only this helper, and the folder then stays empty.
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            folder = pattern;
        }
        engine::PlayerPrefs::Use(engine::PreferenceStore::Open(folder / "prefs"));
    }

    // The stock with one container of 9 mm rounds, its item in the shop.
    void Stock() {
        engine::World::ConstructionScope scope(world());
        shop = Create("Shop")->AddComponent<ShopManager>();
        auto* items = Create("ItemsManager")->AddComponent<ItemsManager>();
        item = items->gameObject()->AddComponent<GameItemAmmo>();
        item->ID = Mm9ItemID;
        item->AmmoType = AmmoTypes::mm9;
        items->AddItem(item);
        engine::GameObject* stock = Create("AmmoManager");
        stock->AddComponent<AmmoManager>();
        engine::GameObject* rounds = Create("mm9");
        // The container hangs below the manager's object, and the link to the item two lines down
        // ties its count to the shop's entry for that item.
        rounds->transform()->SetParent(stock->transform(), false);
        container = rounds->AddComponent<JointAmmoContainer>();
        container->GameItemAmmo = item;
    }

    std::filesystem::path folder;
    ShopManager* shop = nullptr;
    GameItemAmmo* item = nullptr;
    JointAmmoContainer* container = nullptr;
};

TEST_F(AmmunitionTest, ThePlayersGunsOfOneTypeShareAReserveThatSurvivesARestart) {
    UseStoreFile();
    Stock();
    // The 40 rounds are followed through the whole test: 40 - 10 = 30 with the Glock loaded, 30 +
    // 9 = 39 once it is put away after one shot, 39 - 10 = 29 with the Uzi loaded.
    shop->SetBIValue(Mm9ItemID, 40);
    Player* body = ThePlayer();
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3(5, 0, 0));
    auto* glock = Gun<RangedWeapon>(body, true, "Glock");
    auto* uzi = Gun<RangedWeapon>(body, true, "Uzi");
    auto* npcGlock = Gun<RangedWeapon>(npc, true, "NpcGlock");
    // All three guns get the same type and capacity, so the owner is what separates the NPC's gun
    // from the other two.
    for (RangedWeapon* gun : {glock, uzi, npcGlock}) {
        gun->AmmoType = AmmoTypes::mm9;
        gun->AmmoCartridgeCapacity = 10;
    }
    // The NPC's gun has its own reserve: loading 10 of these 30 leaves the 20 checked below.
    npcGlock->AmmoOutOfCartridgeCount = 30;
    Step();

    holder.Take(glock);
    EXPECT_EQ(glock->AmmoContainer.get(), container);
    EXPECT_EQ(container->AmmoCount(), 30) << "the cartridge came out of the shared reserve";
    EXPECT_EQ(glock->AmmoCountText(), "10 / 30");
    glock->Attack(body, Vector3::forward);
    // The nine rounds left in the cartridge return to the reserve, so only the fired one is lost.
    holder.PutAway(glock);
    EXPECT_EQ(container->AmmoCount(), 39);

    holder.Take(uzi);
    EXPECT_EQ(container->AmmoCount(), 29) << "the second gun draws on the same reserve";
    // The container still holds 29 after this, so the NPC's gun took nothing from it and the Uzi's
    // ten rounds did not go back either.
    holder.Take(npcGlock);
    EXPECT_EQ(npcGlock->AmmoContainer.get(), nullptr) << "an NPC's gun keeps its own";
    EXPECT_EQ(npcGlock->AmmoOutOfCartridgeCount, 20);
    EXPECT_EQ(container->AmmoCount(), 29);
    EXPECT_EQ(shop->GetBIValue(Mm9ItemID, false), 29) << "saved at the reload";

    // The old shop is removed before the store is opened again, so the new one has to get its 29
    // from the file and not from a living object.
    engine::Object::DestroyImmediate(shop->gameObject());
    UseStoreFile();
    auto* again = Create("Shop")->AddComponent<ShopManager>();
    EXPECT_EQ(again->GetBIValue(Mm9ItemID, false), 29);

    // The call is static, yet the shop created above must show the cleared count at once.
    ShopManager::ClearBI(false);
    EXPECT_EQ(again->GetBIValue(Mm9ItemID, false), 0) << "a new game starts with none";
}

TEST_F(AmmunitionTest, ThePlayersEnergyGunCountsItsStaminaAndSparesAFriendUnderTheCrosshair) {
    // Along z the camera stands at -6, the player at -3 and the friend later at 10, so the
    // crosshair's ray passes through the player's own body before it meets the friend.
    Player* body = ThePlayer(Vector3(0, 0, -3));
    body->stats.stamina.Max = 100.0f;
    // With 2.5 a shot, 9 gives 3 whole shots. One shot leaves 6.5, which is 2.6 and counts as 2.
    body->stats.stamina.Current = 9.0f;
    auto* blaster = Gun<EnergyAmmoRangedWeapon>(body, true, "Blaster");
    blaster->EnergyPerShot = 2.5f;
    blaster->AttackDistance = 50.0f;
    blaster->AttackDelay = 0.1f;
    engine::GameObject* eye = Create("Camera");
    eye->transform()->SetPosition(Vector3(0, 0, -6));
    auto* camera = eye->AddComponent<engine::Camera>();
    targeting->Camera = camera;
    engine::GameObject* home = Create("CrosshairStart");
    // The crosshair's position is in screen pixels, not world units. Half the width and height
    // puts it in the middle, so the ray runs straight ahead from the camera.
    home->transform()->SetPosition(
        Vector3(camera->pixelWidth() * 0.5f, camera->pixelHeight() * 0.5f, 0.0f));
    targeting->CrosshairStart = home->transform();
    Step();
    holder.Take(blaster);

    EXPECT_EQ(blaster->AmmoInCartridgeCount(), 3) << "9 / 2.5, truncated";
    EXPECT_EQ(blaster->AmmoCountText(), "3");
    EXPECT_EQ(blaster->GetRangedAttackState(), RangedAttackState::Shoot)
        << "its own body on the camera's ray is no friend";
    blaster->Attack(body, Vector3::forward);
    EXPECT_FLOAT_EQ(body->stats.stamina.Current, 6.5f);
    EXPECT_EQ(blaster->AmmoInCartridgeCount(), 2);

    auto* friendly = Body<Human>("Friend", Faction::Player, Vector3(0, 0, 10), 2.0f);
    // Waits longer than the 0.1 s attack delay, so the shot just fired no longer bears on the
    // state.
    RunFor(0.2f);
    EXPECT_EQ(blaster->GetRangedAttackState(), RangedAttackState::ShootInFriendly);
    // At z 60 the friend is 63 from the player and 66 from the camera, past the reach of 50 by
    // either measure.
    friendly->transform()->SetPosition(Vector3(0, 0, 60));
    Step();
    EXPECT_EQ(blaster->GetRangedAttackState(), RangedAttackState::Shoot) << "beyond its reach";

    // Less than the 2.5 a shot costs, so no whole shot is left. The gun answers Idle and does not
    // start recharging.
    body->stats.stamina.Current = 2.0f;
    EXPECT_EQ(blaster->GetRangedAttackState(), RangedAttackState::Idle) << "dry: no reload";
    EXPECT_FALSE(blaster->IsRecharging);
}

TEST_F(AmmunitionTest, AnNpcsEnergyGunNeverRunsDryAndSparesAFriendAhead) {
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3::zero);
    auto* blaster = Gun<EnergyAmmoRangedWeapon>(npc, true, "Blaster");
    // One round is the edge case: taking it away would leave 0, but for an NPC the count stays at
    // 1 and the gun goes on answering Shoot.
    blaster->ammoInCartridgeCount = 1;
    blaster->AttackDistance = 30.0f;
    Step();
    holder.Take(blaster);
    blaster->ChangeAmmo(-1);
    EXPECT_EQ(blaster->AmmoInCartridgeCount(), 1);
    EXPECT_EQ(blaster->GetRangedAttackState(), RangedAttackState::Shoot);
    // The mate shares the NPC's faction and stands 8 ahead, well inside the reach of 30.
    Body<Human>("Mate", Faction::Gang, Vector3(0, 0, 8));
    Step();
    EXPECT_EQ(blaster->GetRangedAttackState(), RangedAttackState::ShootInFriendly);
}

TEST_F(AmmunitionTest, AMinigunSpinsUpBeforeItFiresUnlessItHasNoBarrel) {
    HitEntity* npc = Body("Npc", Faction::Gang, Vector3::zero);
    struct Case {
        bool barrel;
        int idleAnswers; // 0.02 s x 50 = 1 a query; Idle while the spin is at most 10
    };
    // Eleven Idle answers fit spins of 0 to 10, since 10 still counts as Idle, and the twelfth
    // finds 11. Without a barrel the first query already says Shoot.
    for (const Case& c : {Case{true, 11}, Case{false, 0}}) {
        auto* minigun = Gun<MinigunRangedWeapon>(npc, true, "Minigun");
        minigun->CrankingCounter = 50.0f;
        minigun->RotateToShooting = 10.0f;
        // Shorter than one frame, so the delay between shots cannot add Idle answers to the count.
        minigun->AttackDelay = 0.01f;
        minigun->AmmoCartridgeCapacity = 200;
        minigun->IsFiniteAmmo = false;
        if (c.barrel) {
            engine::GameObject* barrel = Create("Barrel");
            barrel->transform()->SetParent(minigun->transform(), false);
            minigun->RotatedObject = barrel;
            minigun->RotationAxisY = barrel->transform();
        }
        Step();
        holder.Take(minigun);
        int idle = 0;
        RangedAttackState state = RangedAttackState::Idle;
        // The query itself drives the spin, so it is made exactly once a frame. The bound of 30
        // ends the loop if the gun never gets going, and the count check then fails.
        while (idle < 30) {
            state = minigun->GetRangedAttackState();
            if (state != RangedAttackState::Idle) {
                break;
            }
            ++idle;
            Step();
        }
        EXPECT_EQ(idle, c.idleAnswers) << "barrel " << c.barrel;
        EXPECT_EQ(state, RangedAttackState::Shoot);
        if (c.barrel) {
            // No frame is stepped before the check, so the speed must drop to 0 in the call itself
            // and not wind down.
            holder.PutAway(minigun);
            EXPECT_FLOAT_EQ(minigun->currentRotateSpeed, 0.0f) << "put away: stopped at once";
        }
    }
}

} // namespace
