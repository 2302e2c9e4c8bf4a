// The combos and the rocket ability in the real "Game": kills by the fire touch raise the
// combo meter and start the overall buffs; the rocket button, once shown, fires by a tap.

#include "content/Content.h"
#include "content/scenes/Combos.h"
#include "content/scenes/PlayerBody.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/Weapons.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/HitEntity.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/combat/ComboManager.h"
#include "game/combat/DefenceBurstCombo.h"
#include "game/combat/HomingMissile.h"
#include "game/combat/LaunchManager.h"
#include "game/combat/WeaponComboController.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopManager.h"
#include "game/ui/QualityManager.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/DamageType.h"
#include "game/weapons/RangedWeapon.h"
#include "game/weapons/WeaponController.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

// Rounds bought as the shop buys them: the count, then the stock reads it again.
void BuyRounds(int itemID, int count) {
    ShopManager::Instance()->SetBIValue(itemID, count);
    const auto* rounds =
        dynamic_cast<const GameItemAmmo*>(ShopManager::Instance()->GetItem(itemID));
    // The cast gives null for an item that is not ammunition, and the stock manager may not exist.
    // In both cases the bought count stays stored and just the refresh is left out.
    if (rounds != nullptr && AmmoManager::Instance() != nullptr) {
        AmmoManager::Instance()->UpdateAmmo(rounds->AmmoType);
    }
}

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::DamageType;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Game::Character::CharacterController::Player;

constexpr int CharacterLayer = 13;

// Stored preferences, reset stages and the loadout are wiped before and after each test, because
// they are static and a combo test depends on default settings. LoadGame writes the two settings
// it needs before the scene loads, then fills root, body and holder for the tests.
class CombosContentTest : public testing_support::SceneFixture {
protected:
    CombosContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        content::RegisterContent(world());
    }
    ~CombosContentTest() override {
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    void LoadGame() {
        // A player who aims by hand: the crosshair stays in the middle.
        BaseProfile::StoreValue<bool>(false, TargetManager::AutoAimKey);
        // A player on the middle level: the low one would force the pedestrian cap to 3.
        BaseProfile::StoreValue<int>(QualityManager::MidQualityLevelIndex,
                                     QualityManager::QualityLevelKey);
        world().LoadScene("Game");
        Step();
        root = GameObject::Find(content::scenes::PlayerObject);
        ASSERT_NE(root, nullptr);
        body = root->GetComponent<Player>();
        holder = root->GetComponent<WeaponController>();
        ASSERT_NE(holder, nullptr);
    }

    // A gang dummy ahead of the robot that one round kills.
    HitEntity* Dummy(const Vector3& ahead) {
        GameObject* object = GameObject::Create("Dummy");
        object->SetLayer(CharacterLayer);
        // The offset is added in world axes and is not turned with the robot, so "ahead" holds
        // while the robot faces along +z, as the tests leave it after loading.
        object->transform()->SetPosition(root->transform()->position() + ahead);
        // Centred 1.5 m up, as the combo test places it, a box 3 m high reaches from the robot's
        // foot level to 3 m. It is wide as well, so a shot from the middle crosshair need not be
        // exact.
        object->AddComponent<engine::BoxCollider>()->SetSize(Vector3(3, 3, 1));
        auto* dummy = object->AddComponent<HitEntity>();
        dummy->Faction = Faction::Gang;
        dummy->Health->Setup(10.0f, 10.0f);
        return dummy;
    }

    // Presses the fire area with one finger, lets the game run, and lifts the finger. The extra
    // step lets the release be noticed before the next press, so that repeated calls are separate
    // holds.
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

TEST_F(CombosContentTest, KillsByTheFireTouchRaiseTheMeterAndStartTheOverallBuffs) {
    LoadGame();
    ComboManager* manager = ComboManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The window sets the timing of the whole test: the shooting has to fit within it, and the
    // wait at the end has to outlast it.
    EXPECT_FLOAT_EQ(manager->MaxTimeInForce(), 18.0f) << "5 pedestrians by default";
    ASSERT_NE(manager->ComboPanel.get(), nullptr);
    GameObject* meter = manager->ComboPanel->gameObject();
    EXPECT_FALSE(meter->activeSelf());
    GameObject* placeholder = GameObject::Find("Managers/ComboManager/CombosPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    auto* defence = placeholder->GetComponent<DefenceBurstCombo>();
    ASSERT_NE(defence, nullptr);

    BuyRounds(content::scenes::Mm9ItemID, 100);
    // The pistol is armed by hand as a bought one would be held: instantiated under the hand bone,
    // given a step while active, switched off, put in slot 3 and then chosen. The rounds are
    // bought before that.
    engine::Transform* hand = root->transform()->Find(
        "Robot/metarig/hips/spine/chest/shoulder.R/upper_arm.R/forearm.R/hand.R/"
        "WeaponsPlaceholder");
    ASSERT_NE(hand, nullptr);
    GameObject* copy =
        world().Instantiate(*world().GetTemplate(content::scenes::GlockTemplate), hand);
    Step();
    copy->SetActive(false);
    holder->WeaponSet.Slots[3].WeaponInstance = copy->GetComponent<RangedWeapon>();
    holder->ChooseSlot(3);

    // Eight dummies in a row; each falls out of the way once dead, as a pooled body would.
    std::vector<HitEntity*> dummies;
    // The dummies stand at 8, 10, 12 and so on up to 22 m. Boxes 1 m deep leave a metre between
    // neighbours, and the nearest one shields the rest until it is switched off.
    for (int i = 0; i < 8; ++i) {
        dummies.push_back(Dummy(Vector3(0, 1.5f, 8.0f + 2.0f * static_cast<float>(i))));
    }
    // Taken before the first kill, so that the buff can be measured as a difference and its end as
    // a return to this value.
    const float bulletDefence = body->Defence.GetValue(DamageType::Bullet);
    std::vector<int> multipliers;
    // Ends once all eight kills are counted, or after 40 holds. That is about 12 s of fire, so a
    // pistol that never hits fails the size check below instead of looping forever.
    for (int shot = 0; shot < 40 && multipliers.size() < dummies.size(); ++shot) {
        HoldFire(0.3f);
        for (HitEntity* dummy : dummies) {
            // Being dead and still active marks a kill not yet counted. Switching the dummy off
            // counts it once and opens the line of fire to the next.
            if (dummy->Dead && dummy->gameObject()->activeSelf()) {
                dummy->gameObject()->SetActive(false);
                // The multiplier is read after the hold, not at the moment of death. Two kills in
                // one hold would therefore record the same, later number, and the first entry is 1
                // only if the first hold with a kill felled a single dummy.
                multipliers.push_back(manager->OverallComboInfo().ComboMultiplier);
                // The third recorded kill is the moment to read the label, while it should name
                // the pistol and X3.
                if (multipliers.size() == 3) {
                    EXPECT_TRUE(meter->activeSelf()) << "the meter shows the combo";
                    EXPECT_EQ(manager->ComboMeterText->text(), "使用Glock X3 连击");
                }
            }
        }
    }
    ASSERT_EQ(multipliers.size(), 8u) << "every dummy killed";
    EXPECT_EQ(multipliers.front(), 1);
    EXPECT_EQ(multipliers.back(), 8) << "all within the window";
    EXPECT_EQ(manager->WeaponComboInfo().WeaponNameInList, WeaponNameList::Glock);
    EXPECT_TRUE(defence->IsActive()) << "X8 starts the defence buff";
    // The buff adds 0.05 to the bullet defence. The comparison has a small tolerance because the
    // sum is in floats.
    EXPECT_NEAR(body->Defence.GetValue(DamageType::Bullet), bulletDefence + 0.05f, 1e-4f);
    EXPECT_TRUE(body->RDExpInvul()) << "and the fall protection";

    // One second longer than the 18 s window, counted from after the last kill. The meter, the
    // multiplier and the defence value must all be back where they started.
    RunFor(19.0f);
    EXPECT_FALSE(meter->activeSelf()) << "the window passed";
    EXPECT_EQ(manager->OverallComboInfo().ComboMultiplier, 0);
    EXPECT_FALSE(defence->IsActive());
    EXPECT_NEAR(body->Defence.GetValue(DamageType::Bullet), bulletDefence, 1e-4f);
}

TEST_F(CombosContentTest, TheShownRocketButtonFiresTheBigRocketForStamina) {
    LoadGame();
    GameObject* character = GameObject::Find("UI/Canvas/Game/Controls/Character");
    ASSERT_NE(character, nullptr);
    // The button is looked up from its visible parent's transform, because it is still hidden at
    // this point and has to be reached all the same.
    engine::Transform* found = character->transform()->Find("RocketLaunch");
    ASSERT_NE(found, nullptr);
    GameObject* button = found->gameObject();
    EXPECT_FALSE(button->activeSelf()) << "hidden until the ability is bought";
    button->SetActive(true); // as the bought ability shows it
    Step();
    // Filled up first, so that the cost can be paid and the drop is measured from a known level.
    body->stats.stamina.Current = body->stats.stamina.Max;
    const float stamina = body->stats.stamina.Current;

    const auto corners = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and (180,
    // 120) give (140, 80).
    const engine::Vector2 middle((corners[0].x + corners[2].x) * 0.5f,
                                 (corners[0].y + corners[2].y) * 0.5f);
    // Press and release each get a step of their own. Within a single step the button could miss
    // that there was a tap.
    engine::InputFeed::TouchBegan(7, middle);
    Step();
    engine::InputFeed::TouchEnded(7);
    Step();

    auto* ability = button->GetComponent<LaunchManager>();
    EXPECT_LT(ability->rechageIndicotor->fillAmount(), 0.05f) << "the gauge emptied";
    // The rocket costs 30 stamina, so 100 would become 70. The margin of 1 leaves room for a small
    // change during the steps of the tap.
    EXPECT_NEAR(body->stats.stamina.Current, stamina - 30.0f, 1.0f);
    bool big = false;
    for (HomingMissile* rocket : world().FindObjectsOfType<HomingMissile>()) {
        // The name is searched for a part, not compared whole, so extra text around it on an
        // instance does no harm. One big rocket among those found is enough.
        big = big || rocket->gameObject()->name().find("BigHomingRocket") != std::string::npos;
    }
    EXPECT_TRUE(big) << "the big rocket flies";
}

} // namespace
