/*
 * Drives the weapon manager through its shot effects, its weapon lookup and the weapon choice
 * panel. The fixture adds a flash light, three bursts and a muzzle to the rig's scene; each test
 * then acts on the manager or a button and reads the result from the light, the particles, the
 * player's slots or the pool. The tests move time themselves with Step and RunFor, so a field such
 * as DoFlash is set before the first Step, and timed effects are checked between two runs.
 */
#include "game/weapons/WeaponManager.h"

#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PoolManager.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/ItemsManager.h"
#include "game/shop/ShopManager.h"
#include "game/ui/UIGame.h"
#include "game/weapons/GunSFX.h"
#include "game/weapons/MeleeWeapon.h"
#include "game/weapons/TraceSFX.h"
#include "game/weapons/UIWeaponHelper.h"
#include "game/weapons/WeaponController.h"
#include "tests/game/combat/WeaponRig.h"

#include <memory>

namespace {

using namespace weapon_rig;

class WeaponManagerTest : public WeaponRig {
protected:
    // The base rig has already made the manager when this body runs, so only its fields are filled
    // here. The light starts as the manager's child, the place ResetShootSFX returns it to. The
    // muzzle stands away from the origin, so a light or burst left at the origin cannot pass the
    // position checks.
    WeaponManagerTest() {
        engine::World::ConstructionScope scope(world());
        engine::GameObject* flash = Create("Flash");
        flash->transform()->SetParent(weapons->transform(), false);
        light = flash->AddComponent<engine::Light>();
        weapons->FlashLight = light;
        weapons->GunShotSfx = Burst("GunShotSfx");
        weapons->LaserShotSfx = Burst("LaserShotSfx");
        weapons->AlternativeLaserShotSfx = Burst("AlternativeLaserShotSfx");
        muzzle = Create("Muzzle")->transform();
        muzzle->SetPosition(Vector3(3, 1, 2));
    }

    // The particles sit on a child, so GunSFX has to find its emitter below itself; the first test
    // expects exactly one in emmiters. With playOnAwake off, a playing burst can only come from a
    // shot.
    GunSFX* Burst(const char* name) {
        engine::GameObject* object = Create(name);
        engine::GameObject* child = Create("Particles");
        child->transform()->SetParent(object->transform(), false);
        auto* particles = child->AddComponent<engine::ParticleSystem>();
        particles->main().playOnAwake = false;
        particles->main().loop = false;
        return object->AddComponent<GunSFX>();
    }

    engine::Light* light = nullptr;
    engine::Transform* muzzle = nullptr;
};

// Follows one shot by the clock: lit at 0 s, still lit at 0.05 s, dark at 0.15 s. Going dark
// changes only the intensity; the light stays under the muzzle until ResetShootSFX takes it back.
TEST_F(WeaponManagerTest, TheFlashLightsAtTheMuzzleAndIsDarkAfterItsDuration) {
    Step();
    EXPECT_FLOAT_EQ(light->intensity(), 0.0f) << "dark from the start";
    ASSERT_EQ(weapons->LaserShotSfx->emmiters.size(), 1u);

    weapons->StartShootSFX(muzzle, ShotSFXType::Laser);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f);
    EXPECT_EQ(light->transform()->parent(), muzzle);
    EXPECT_EQ(light->transform()->position(), muzzle->position());
    EXPECT_TRUE(weapons->LaserShotSfx->emmiters[0]->isPlaying());
    EXPECT_FALSE(weapons->GunShotSfx->emmiters[0]->isPlaying());
    EXPECT_EQ(weapons->LaserShotSfx->transform()->position(), muzzle->position());
    RunFor(0.05f);
    EXPECT_FLOAT_EQ(light->intensity(), 1.0f) << "still lit halfway";
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(light->intensity(), 0.0f) << "dark 0.1 s after the shot";
    EXPECT_EQ(light->transform()->parent(), muzzle) << "it stays with the last muzzle";

    // A replaced player model takes its muzzles with it; the light goes home first.
    weapons->StartShootSFX(muzzle, ShotSFXType::Gun);
    weapons->ResetShootSFX();
    EXPECT_FLOAT_EQ(light->intensity(), 0.0f);
    EXPECT_EQ(light->transform()->parent(), weapons->transform());
    // The change of parent keeps the world position, so the light is home in the hierarchy but
    // still stands at (3, 1, 2).
    EXPECT_EQ(light->transform()->position(), muzzle->position()) << "where it was";
}

// Without DoFlash the timer never runs, so the light is not lit at all (it would stay lit).
TEST_F(WeaponManagerTest, WithDoFlashClearedTheLightIsNeverLitButTheBurstPlays) {
    weapons->DoFlash = false;
    Step();
    weapons->StartShootSFX(muzzle, ShotSFXType::AlternativeLaser);
    EXPECT_FLOAT_EQ(light->intensity(), 0.0f);
    EXPECT_FALSE(weapons->isFlashing);
    EXPECT_TRUE(weapons->AlternativeLaserShotSfx->emmiters[0]->isPlaying());
    // None has no burst of its own and falls back to the gun's.
    EXPECT_EQ(weapons->GetShotSFX(ShotSFXType::None), weapons->GunShotSfx.get());
}

// The first added weapon with the wanted name wins, and without a match DefaultWeapon comes back.
// Identifiers 300 and then 100 are added under the same name, so a lookup ordered by identifier
// would return the wrong one.
TEST_F(WeaponManagerTest, AWeaponIsFoundByListNameInTheOrderItemsWereAdded) {
    ItemsManager* items = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        items = Create("ItemsManager")->AddComponent<ItemsManager>();
    }
    const auto item = [&](int id, WeaponNameList name) {
        auto* made = Create("Item")->AddComponent<GameItemWeapon>();
        made->ID = id;
        auto* weapon = Create("Template")->AddComponent<RangedWeapon>();
        weapon->WeaponNameInList = name;
        made->Weapon = weapon;
        items->AddItem(made);
        return static_cast<Weapon*>(weapon);
    };
    // An item that is no weapon is added first, so the search has to get past it before it can
    // reach a match.
    auto* ammo = Create("Rounds")->AddComponent<GameItemAmmo>();
    ammo->ID = 201;
    items->AddItem(ammo);
    Weapon* later = item(300, WeaponNameList::Glock);
    Weapon* first = item(100, WeaponNameList::Glock);
    (void)first;
    auto* fists = Create("Fists")->AddComponent<MeleeWeapon>();
    weapons->DefaultWeapon = fists;
    EXPECT_EQ(weapons->GetWeaponByNameInList(WeaponNameList::Glock), later)
        << "the order of adding, not of identifiers";
    EXPECT_EQ(weapons->GetWeaponByNameInList(WeaponNameList::Bat), fists);
}

// A slot button shows what the player's slot holds and takes it when tapped; a locked slot
// offers its purchase instead.
TEST_F(WeaponManagerTest, TheChoicePanelsSlotButtonsShowAndChooseThePlayersSlots) {
    Player* body = ThePlayer();
    ShopManager* shop = nullptr;
    UIGame* game = nullptr;
    engine::GameObject* panel = nullptr;
    WeaponController* hands = nullptr;
    GameItem slotItem;
    slotItem.ID = 301;
    std::vector<UIWeaponHelper*> buttons;
    {
        engine::World::ConstructionScope scope(world());
        shop = Create("Shop")->AddComponent<ShopManager>();
        shop->ShopIcons.LockedSlotSprite = std::make_shared<engine::Sprite>();
        game = Create("UI")->AddComponent<UIGame>();
        hands = body->gameObject()->AddComponent<WeaponController>();
        // The three slots cover three states: slot 0 is empty, slot 1 gets a gun, and slot 2 is
        // locked until item 301 is bought.
        hands->WeaponSet.Slots.resize(3);
        hands->WeaponSet.Slots[1].WeaponSlotType = WeaponSlotTypes::Additional;
        hands->WeaponSet.Slots[2].WeaponSlotType = WeaponSlotTypes::Universal;
        hands->WeaponSet.Slots[2].BuyToUnlock = &slotItem;
        players->WeaponController = hands;
        panel = Create("WeaponPanel");
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* object = Create("Slot");
            object->transform()->SetParent(panel->transform(), false);
            object->AddComponent<engine::ui::Image>();
            object->AddComponent<engine::ui::Button>();
            auto* helper = object->AddComponent<UIWeaponHelper>();
            // The button reads the player's slot at this index, so it has to follow the order of
            // Slots.
            helper->RelatedSlotIndex = i;
            helper->WeaponIcon = Create("Icon")->AddComponent<engine::ui::Image>();
            helper->WaterMark = Create("Mark");
            helper->EmptySlotIcon = std::make_shared<engine::Sprite>();
            buttons.push_back(helper);
        }
        weapons->chooseWeaponPanel = panel;
    }
    auto* gun = Gun<RangedWeapon>(body);
    gun->image = std::make_shared<engine::Sprite>();
    gun->IsFiniteAmmo = false;
    hands->WeaponSet.Slots[1].WeaponPrefab = gun;
    hands->WeaponSet.Slots[1].WeaponInstance = gun;
    Step();
    // The gun is inactive, like a weapon not in hand, before the controller takes over the slots;
    // the tap further down is what makes it current.
    gun->gameObject()->SetActive(false);
    hands->Initialization();
    for (UIWeaponHelper* button : buttons) {
        button->UpdateImage();
    }

    EXPECT_EQ(buttons[0]->WeaponIcon->sprite(), buttons[0]->EmptySlotIcon);
    EXPECT_FALSE(buttons[0]->Button->interactable()) << "an empty slot has nothing to take";
    EXPECT_TRUE(buttons[0]->WaterMark->activeSelf());
    EXPECT_EQ(buttons[1]->WeaponIcon->sprite(), gun->image);
    EXPECT_TRUE(buttons[1]->Button->interactable());
    EXPECT_FALSE(buttons[1]->WaterMark->activeSelf());
    EXPECT_TRUE(buttons[2]->SlotIsLocked());
    EXPECT_EQ(buttons[2]->WeaponIcon->sprite(), shop->ShopIcons.LockedSlotSprite);
    EXPECT_TRUE(buttons[2]->Button->interactable()) << "a locked slot can be bought";

    // The panel is up over a paused game.
    game->Pause();
    ASSERT_TRUE(GameplayUtils::OnPause());
    buttons[2]->OnClick();
    EXPECT_TRUE(panel->activeSelf()) << "the purchase is offered; the panel stays";
    // A tap on the locked slot must not switch weapons, so the index is still the one from before.
    EXPECT_EQ(hands->currentSlotIndex, 0);
    buttons[1]->OnClick();
    EXPECT_EQ(hands->currentWeapon.get(), gun);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(GameplayUtils::OnPause()) << "the game runs on";

    // A value of 1 marks item 301 as bought. The slot is then unlocked but still holds no weapon,
    // so the refreshed icon goes from the lock to the empty one.
    shop->SetBIValue(slotItem.ID, 1);
    buttons[2]->UpdateImage();
    EXPECT_FALSE(buttons[2]->SlotIsLocked());
    EXPECT_EQ(buttons[2]->WeaponIcon->sprite(), buttons[2]->EmptySlotIcon);
}

// A trace lives a thousandth of a second a metre, under the muzzle along the shot, and goes
// back to its pool a second later; a shot under 10 m draws none.
TEST_F(WeaponManagerTest, ATraceLivesWithTheShotsLengthAndGoesBackToItsPoolAfterASecond) {
    PoolManager* pool = nullptr;
    {
        engine::World::ConstructionScope scope(world());
        pool = Create("Pools")->AddComponent<PoolManager>();
    }
    world().RegisterTemplate("BulletTrace", [](engine::GameObject& root) {
        engine::GameObject* child = engine::GameObject::Create("Particles");
        child->transform()->SetParent(root.transform(), false);
        auto* particles = child->AddComponent<engine::ParticleSystem>();
        particles->main().playOnAwake = false;
        particles->main().loop = false;
        particles->main().startSpeed = 300.0f;
        root.AddComponent<TraceSFX>();
    });
    engine::GameObject* trace = world().GetTemplate("BulletTrace");
    // The muzzle is never turned and looks along +z. A shot along +x therefore shows that the
    // trace follows the shot and not the muzzle's own direction.
    const Vector3 right(1, 0, 0);

    weapons->StartTraceSfx(muzzle, trace, right, 9.0f);
    EXPECT_EQ(muzzle->childCount(), 0) << "no trace at 9 m";

    weapons->StartTraceSfx(muzzle, trace, right, 50.0f);
    ASSERT_EQ(muzzle->childCount(), 1);
    engine::GameObject* made = muzzle->GetChild(0)->gameObject();
    EXPECT_EQ(made->transform()->position(), muzzle->position());
    EXPECT_LT((made->transform()->forward() - right).magnitude(), 1e-4f);
    auto* particles = made->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // 50 m at 0.001 s a metre gives 0.05 s.
    EXPECT_FLOAT_EQ(particles->main().startLifetime.constantMax, 0.05f);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_TRUE(pool->IsInUse(made));
    RunFor(0.9f);
    EXPECT_TRUE(pool->IsInUse(made));
    // Together with the 0.9 s before, this makes 1.1 s, just past the second after which the trace
    // leaves the muzzle.
    RunFor(0.2f);
    EXPECT_FALSE(pool->IsInUse(made)) << "back in its pool after 1 s";
    EXPECT_EQ(muzzle->childCount(), 0);

    // Without a template the scene's trace plays at the muzzle.
    TraceSFX* scenes = TraceSFX::Instance();
    // The instance is still set after its return to the pool, so the pooled copy can stand in for
    // the scene's own trace here.
    ASSERT_NE(scenes, nullptr) << "the copy made last";
    weapons->StartTraceSfx(muzzle, nullptr, right, 50.0f);
    EXPECT_EQ(scenes->transform()->position(), muzzle->position());
}

} // namespace
