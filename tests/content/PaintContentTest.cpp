/*
 * Plays the purchase of paint through the real shop screens, by taps on the HUD, and reads the
 * result from the robot's material. A colour that is tapped shows on the robot at once, but only
 * the save button writes it to the loadout, and closing the shop brings back the saved one. The
 * fixture clears prefs, profile, loadout and power-ups around each run, because these are static
 * and would carry a colour over. The helpers expect "Game" to be loaded and to have run a frame.
 */
#include "content/Content.h"
#include "content/scenes/GamePanels.h"
#include "content/scenes/Items.h"
#include "content/scenes/Shop.h"
#include "content/scenes/ShopPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/shop/GameItemColorChanger.h"
#include "game/shop/Loadout.h"
#include "game/shop/PlayerStoreProfile.h"
#include "game/shop/ShopInfoPanelColorChanger.h"
#include "game/shop/ShopInfoPanelManager.h"
#include "game/shop/ShopManager.h"
#include "game/shop/StuffHelper.h"
#include "game/store/StuffManager.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Color;
using engine::GameObject;

class PaintContentTest : public testing_support::SceneFixture {
protected:
    PaintContentTest() {
        engine::PlayerPrefs::Reset();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        StuffManager::ActivePowerUps.clear();
        content::RegisterContent(world());
    }
    ~PaintContentTest() override {
        StuffManager::ActivePowerUps.clear();
        BaseProfile::ClearResetStages();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }

    // Each tap opens the screen that holds the next button, so the order is fixed: pause, shop,
    // category, item. The scene must be running with no menu open.
    void OpenPaint() {
        const std::string shop = content::scenes::ShopPanelObject;
        Tap(content::scenes::PauseButton);
        Tap(std::string(content::scenes::PausePanel) + "/PauseMenu/ShopButton");
        Tap(shop + "/Categories/" + content::scenes::PaintCategory);
        Tap(shop + "/Elements/" + content::scenes::PaintCategory + "/Viewport/Content/Paint");
    }
    // Gives null both when there is no panel manager and when the panel on show is of another
    // kind, so the caller needs a single check.
    static ShopInfoPanelColorChanger* PaintPanel() {
        const ShopInfoPanelManager* panels = ShopInfoPanelManager::Instance();
        return panels != nullptr ? dynamic_cast<ShopInfoPanelColorChanger*>(panels->CurrentPanel())
                                 : nullptr;
    }
    // Reads the default model's material even while the other model is being played. The result is
    // the paint of the first robot and not of whichever one is active.
    static Color Painted() {
        const PlayerManager* players = PlayerManager::Instance();
        return players->DefaultStuffHelper->PaintMaterial->GetColor("Color");
    }
};

// A player buys the paint, tries blue on the robot and saves it, tries red and leaves without
// saving: the robot is blue, also after a restart. The other robot model keeps its own.
TEST_F(PaintContentTest, APlayerPaintsTheRobotBlueAndItStaysBlue) {
    world().LoadScene("Game");
    Step();
    // Set before the shop opens, so the purchase cannot fail for lack of money.
    PlayerInfoManager::SetMoney(1000);
    const Color original = Painted();
    OpenPaint();
    ShopInfoPanelColorChanger* panel = PaintPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    const std::string shop = content::scenes::ShopPanelObject;
    Tap(shop + "/BuyPanel/BuyButton");
    ASSERT_EQ(ShopManager::Instance()->GetBIValue(content::scenes::PaintItemID, false), 1);
    ASSERT_EQ(panel->colorToggels.size(), 3u) << "red, blue, yellow";
    // Buying builds the row of colours again. The count is taken a frame later and must be 3; old
    // entries left beside the new ones would make it 6.
    Step();
    EXPECT_EQ(panel->ColorsContent->transform()->childCount(), 3) << "made again, not added";

    Tap(panel->colorToggels[1].get());
    EXPECT_TRUE(panel->colorToggels[1]->GetComponent<engine::ui::Toggle>()->isOn());
    EXPECT_EQ(Painted(), Color::blue);
    Tap(panel->gameObject()->transform()->Find("SaveButton")->gameObject());
    // The loadout is checked right after the tap, as it is what the later colours are restored
    // from.
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().TextureParameterses.at(0).color, Color::blue);

    Tap(panel->colorToggels[0].get());
    EXPECT_EQ(Painted(), Color::red) << "tried on";
    Tap(shop + "/ExitShopButton");
    EXPECT_EQ(Painted(), Color::blue) << "not saved, gone with the panel";

    // The other model has its own paint, and the default one comes back blue.
    ShopManager* store = ShopManager::Instance();
    GameItem* changer = store->GetItem(content::scenes::PlayerChangerItemID);
    // The item is given before it is equipped. Equipping it switches to the other model, and
    // equipping it a second time below switches back.
    store->Give(changer, false);
    store->Equip(changer, false);
    PlayerManager* players = PlayerManager::Instance();
    ASSERT_FALSE(players->IsOriginalPlayer());
    // Taken from the active player, which is the other model at this point, and not from the
    // default helper that Painted reads.
    const auto* other = players->Player->GetComponent<StuffHelper>();
    ASSERT_NE(other->PaintMaterial, nullptr);
    EXPECT_NE(other->PaintMaterial->GetColor("Color"), Color::blue);
    store->Equip(changer, false);
    ASSERT_TRUE(players->IsOriginalPlayer());
    EXPECT_EQ(Painted(), Color::blue);

    world().LoadScene("Game");
    Step();
    // Without this, a robot that was blue from the start would pass the last check with nothing
    // saved at all.
    EXPECT_NE(Color::blue, original);
    EXPECT_EQ(Painted(), Color::blue) << "the saved colour at the next start";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
