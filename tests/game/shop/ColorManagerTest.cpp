/*
 * Tests how a model's paint colour is put on, tried out, saved and restored, and the event
 * registry that tells the colour code when its panel opens or closes. EquipTexture paints the
 * current material, SaveTextureParameters stores the colour under the loadout's current model, and
 * Init selects that model and puts its stored colour back on. A change of model in the loadout
 * therefore takes effect only after another Init. Map, model ID and material are static, so the
 * fixture resets them around a test.
 */
#include "game/shop/ColorManager.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/core/BaseProfile.h"
#include "game/shop/EventAdministrator.h"
#include "game/shop/Loadout.h"
#include "game/shop/PlayerStoreProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;

// Writes down what it hears; may take itself out while hearing.
class Listener : public EventWaiting {
public:
    Listener(std::vector<std::string>& heard, std::string name)
        : heard(heard), name(std::move(name)) {}
    void Notify(ItemsTypes itemTipe, PanelAction action) override {
        heard.push_back(name + (action == PanelAction::Open ? " open" : " close"));
        // Leaving in the middle of a delivery changes the list of listeners that Notify is working
        // through, which the registry has to withstand.
        if (leaveOnHearing) {
            EventAdministrator::RemoveWaiting(this, itemTipe);
        }
    }
    std::vector<std::string>& heard;
    std::string name;
    bool leaveOnHearing = false;
};

TEST(EventAdministratorTest, ListenersOfAKindHearItInOrderAndCanLeave) {
    std::vector<std::string> heard;
    Listener first(heard, "first");
    Listener second(heard, "second");
    EventAdministrator::AddWaiting(&first, ItemsTypes::Pack);
    EventAdministrator::AddWaiting(&second, ItemsTypes::Pack);
    first.leaveOnHearing = true;
    // The first listener leaves during this call. The second must still hear the same event, and
    // alone hears the close, which gives three entries in total.
    EventAdministrator::Notify(ItemsTypes::Pack, PanelAction::Open);
    EventAdministrator::Notify(ItemsTypes::Pack, PanelAction::Close);
    EXPECT_EQ(heard, (std::vector<std::string>{"first open", "second open", "second close"}));

    heard.clear();
    EventAdministrator::Notify(ItemsTypes::Vehicle, PanelAction::Open);
    // The second listener was never added for this kind, so the removal has to do nothing. The
    // next line takes it out of the kind it does belong to, before the local object goes out of
    // scope.
    EventAdministrator::RemoveWaiting(&second, ItemsTypes::Vehicle);
    EventAdministrator::RemoveWaiting(&second, ItemsTypes::Pack);
    EventAdministrator::Notify(ItemsTypes::Pack, PanelAction::Open);
    EXPECT_TRUE(heard.empty()) << "a kind without listeners, and both gone";
}

class ColorManagerTest : public ::testing::Test {
protected:
    ColorManagerTest() {
        engine::PlayerPrefs::Reset();
        PlayerStoreProfile::ClearLoadout();
        PlayerStoreProfile::LoadLoadout();
        ColorManager::TextureParameterses.reset();
        ColorManager::curentCharecterControlerID = 0;
        // White is the baseline: a test that still reads white knows that nothing was painted over
        // it.
        paint->SetColor("Color", Color::white);
        ColorManager::curMaterial = paint;
    }
    ~ColorManagerTest() override {
        ColorManager::curMaterial = nullptr;
        ColorManager::TextureParameterses.reset();
        ColorManager::curentCharecterControlerID = 0;
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }
    [[nodiscard]] Color Painted() const { return paint->GetColor("Color"); }
    static void Paint(const Color& colour) { ColorManager::EquipTexture({colour}); }

    std::shared_ptr<engine::Material> paint =
        std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
};

// An all-zero colour means that no choice is stored. Init must not paint it, or a model without a
// choice would lose its own colour, so the material stays white throughout.
TEST_F(ColorManagerTest, WithoutAStoredColourTheChoiceReadsAllZero) {
    EXPECT_EQ(ColorManager::GetCurentParmeters().color, Color(0, 0, 0, 0)) << "no map";
    ColorManager::Init();
    ASSERT_TRUE(ColorManager::TextureParameterses.has_value()) << "made by the start-up";
    EXPECT_EQ(ColorManager::GetCurentParmeters().color, Color(0, 0, 0, 0)) << "no entry";
    EXPECT_EQ(Painted(), Color::white) << "nothing to put on";
    ColorManager::curMaterial = nullptr;
    Paint(Color::red);
    EXPECT_EQ(Painted(), Color::white) << "no material, nothing painted";
}

// A colour tried on while the panel is open goes when it closes; opening keeps it.
TEST_F(ColorManagerTest, OpeningKeepsTheColourAndClosingRestoresTheOneItHad) {
    ColorManager& colours = ColorManager::Instance();
    EventAdministrator::Notify(ItemsTypes::ColorChanger, PanelAction::Open);
    EXPECT_EQ(Painted(), Color::white);
    Paint(Color::blue);
    // Blue was equipped but not saved, so closing goes back to the white that was there on
    // opening.
    EventAdministrator::Notify(ItemsTypes::ColorChanger, PanelAction::Close);
    EXPECT_EQ(Painted(), Color::white);

    colours.Notify(ItemsTypes::ColorChanger, PanelAction::Open);
    Paint(Color::red);
    // Saving makes red the colour to return to, so neither the close nor the later ReternToInitial
    // goes back to white.
    ColorManager::SaveTextureParameters();
    colours.Notify(ItemsTypes::ColorChanger, PanelAction::Close);
    EXPECT_EQ(Painted(), Color::red) << "saved, it stays";
    Paint(Color::blue);
    colours.ReternToInitial();
    EXPECT_EQ(Painted(), Color::red);
}

// Each model keeps its own saved colour, in the saved loadout, for the next run.
TEST_F(ColorManagerTest, SavedColoursArePerModelAndComeBackFromTheStore) {
    ColorManager::Init();
    Paint(Color::blue);
    ColorManager::SaveTextureParameters();
    // Changing the ID alone selects nothing; the following Init takes it over and finds no entry
    // under 801. Blue stays stored under model 0.
    PlayerStoreProfile::CurrentLoadout().CurentTransformerID = 801;
    ColorManager::Init();
    EXPECT_EQ(ColorManager::GetCurentParmeters().color, Color(0, 0, 0, 0)) << "801 has none";
    Paint(Color::yellow);
    ColorManager::SaveTextureParameters();

    // A new run: the store is all there is.
    ColorManager::TextureParameterses.reset();
    PlayerStoreProfile::LoadLoadout();
    // Painting white first makes sure that the blue seen after Init was put on by it and is not
    // left over.
    Paint(Color::white);
    PlayerStoreProfile::CurrentLoadout().CurentTransformerID = 0;
    ColorManager::Init();
    EXPECT_EQ(Painted(), Color::blue);
    EXPECT_EQ(ColorManager::GetCurentParmeters().color, Color::blue);
    PlayerStoreProfile::CurrentLoadout().CurentTransformerID = 801;
    ColorManager::Init();
    EXPECT_EQ(Painted(), Color::yellow);
    EXPECT_EQ(ColorManager::curentCharecterControlerID, 801);

    // A new game clears the loadout: its colours go with it.
    PlayerStoreProfile::ClearLoadout();
    PlayerStoreProfile::LoadLoadout();
    ColorManager::Init();
    EXPECT_EQ(ColorManager::GetCurentParmeters().color, Color(0, 0, 0, 0));
}

TEST_F(ColorManagerTest, ALoadoutSavedBeforeColoursLoadsWithNone) {
    engine::PlayerPrefs::SetString(
        BaseProfile::PreferenceKey("Loadout"),
        R"({"Weapons":{"WeaponSlot1":111},"$type":"Game.Shop.Loadout"})");
    PlayerStoreProfile::LoadLoadout();
    // The weapon shows that the stored text was really read. An empty colour map alone would also
    // fit a loadout that failed to load and fell back to a blank one.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().Weapons.at("WeaponSlot1"), 111);
    EXPECT_TRUE(PlayerStoreProfile::CurrentLoadout().TextureParameterses.empty());
    ColorManager::Init();
    EXPECT_EQ(Painted(), Color::white);
}

TEST_F(ColorManagerTest, BuyingPaintKeepsAnExistingChoice) {
    ColorManager& colours = ColorManager::Instance();
    Paint(Color::green);
    // The first purchase stores the green now in use under key 5. The second finds that entry and
    // leaves it, although the paint is red by then.
    colours.BuyPainting(5);
    Paint(Color::red);
    colours.BuyPainting(5);
    ASSERT_TRUE(ColorManager::TextureParameterses.has_value());
    EXPECT_EQ(ColorManager::TextureParameterses->at(5).color, Color::green);
}

} // namespace
