/*
 * Checks the info panel for paint: one toggle for each colour of the item, with the saved colour's
 * toggle on. ShowInfo builds the toggles from a template under the colour container, ColorManager
 * applies a chosen colour to the current material, and SaveChanges writes it to the loadout.
 * Hiding the panel puts the last saved colour back on the material. ColorManager and
 * PlayerStoreProfile hold their state statically, so the fixture resets both before building the
 * panel and again at the end.
 */
#include "game/shop/ShopInfoPanelColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shop/ColorManager.h"
#include "game/shop/GameItemColorChanger.h"
#include "game/shop/Loadout.h"
#include "game/shop/PlayerStoreProfile.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::Color;
using engine::GameObject;

class ShopInfoPanelColorChangerTest : public testing_support::SceneFixture {
protected:
    ShopInfoPanelColorChangerTest() {
        engine::PlayerPrefs::Reset();
        PlayerStoreProfile::ClearLoadout();
        PlayerStoreProfile::LoadLoadout();
        ColorManager::TextureParameterses.reset();
        // The saved colours are kept per character number; with 0 chosen here, the last test looks
        // for its colour under key 0.
        ColorManager::curentCharecterControlerID = 0;
        paint->SetColor("Color", Color::white);
        ColorManager::curMaterial = paint;

        GameObject* toggleTemplate = world().CreateTemplate("ColorToggle");
        auto* swatch = toggleTemplate->AddComponent<engine::ui::Image>();
        auto* toggle = toggleTemplate->AddComponent<engine::ui::Toggle>();
        // The toggle's graphic is the image that receives the colour, and Shown reads the colour
        // back from there.
        toggle->graphic = swatch;
        // The template starts off, so a toggle that is on in a test was switched on by the panel.
        toggle->SetIsOnWithoutNotify(false);

        engine::World::ConstructionScope scope(world());
        GameObject* object = Create("PaintInfo");
        panel = object->AddComponent<ShopInfoPanelColorChanger>();
        colours = Create("ColorsContent");
        colours->transform()->SetParent(object->transform(), false);
        // A group normally keeps one toggle on. Allowing none is needed for the case where no
        // colour has been saved.
        colours->AddComponent<engine::ui::ToggleGroup>()->allowSwitchOff = true;
        panel->ColorsContent = colours;
        panel->DisiginsContent = Create("DisiginsContent");
        panel->TogglePrefab = toggleTemplate;
        panel->DensityX = Create("DensityX")->AddComponent<engine::ui::Slider>();
        panel->DensityY = Create("DensityY")->AddComponent<engine::ui::Slider>();
        // Raised to 20 so that the value of 12 expected in the first test fits below the slider's
        // limit.
        panel->DensityY->SetMaxValue(20.0f);
        item = Create("Paint")->AddComponent<GameItemColorChanger>();
        item->Type = ItemsTypes::ColorChanger;
        item->Colors = {Color::red, Color::blue, Color::yellow};
    }
    ~ShopInfoPanelColorChangerTest() override {
        // The static pointer would otherwise keep this test's material alive and hand it to the
        // next test.
        ColorManager::curMaterial = nullptr;
        ColorManager::TextureParameterses.reset();
        PlayerStoreProfile::ClearLoadout();
        engine::PlayerPrefs::Reset();
    }
    // Follows the order of the panel's list, so comparing it with the item's colours checks their
    // order as well as their values.
    [[nodiscard]] std::vector<Color> Shown() const {
        std::vector<Color> shown;
        for (const auto& object : panel->colorToggels) {
            shown.push_back(object->GetComponent<engine::ui::Toggle>()->graphic->color());
        }
        return shown;
    }

    std::shared_ptr<engine::Material> paint =
        std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
    ShopInfoPanelColorChanger* panel = nullptr;
    GameObject* colours = nullptr;
    GameItemColorChanger* item = nullptr;
};

TEST_F(ShopInfoPanelColorChangerTest, OneToggleAColourMadeAgainOnEveryShowing) {
    panel->ShowInfo(item);
    EXPECT_EQ(Shown(), item->Colors);
    EXPECT_EQ(colours->transform()->childCount(), 3);
    EXPECT_TRUE(log().Contains("Shop UI is generated"));
    for (const auto& object : panel->colorToggels) {
        const auto* toggle = object->GetComponent<engine::ui::Toggle>();
        EXPECT_EQ(toggle->group(), colours->GetComponent<engine::ui::ToggleGroup>());
        EXPECT_FALSE(toggle->isOn()) << "no colour saved yet";
    }
    EXPECT_FLOAT_EQ(panel->DensityX->maxValue(), 10.0f);
    EXPECT_FLOAT_EQ(panel->DensityY->value(), 12.0f);

    panel->ShowInfo(item);
    EXPECT_EQ(panel->colorToggels.size(), 3u);
    // Destroyed objects leave the scene at the end of the frame. The panel's list holds only the
    // new toggles at once, but the container can be counted only after a step.
    Step();
    EXPECT_EQ(colours->transform()->childCount(), 3) << "the first three went with the frame";

    // Showing no item must remove the old toggles and add none.
    panel->ShowInfo(nullptr);
    Step();
    EXPECT_TRUE(panel->colorToggels.empty());
    EXPECT_EQ(colours->transform()->childCount(), 0);
}

TEST_F(ShopInfoPanelColorChangerTest, TheSavedColoursToggleIsOnAndAnUnsavedOneGoesOnClosing) {
    panel->ShowInfo(item);
    ColorManager::EquipTexture({Color::blue});
    panel->SaveChanges();
    // Equipped but not saved: the material is yellow now while the saved colour is still blue.
    ColorManager::EquipTexture({Color::yellow});
    // Deactivating the object is what closes the panel and triggers the return to the saved
    // colour.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(paint->GetColor("Color"), Color::blue) << "the saved one back";

    panel->gameObject()->SetActive(true);
    panel->ShowInfo(item);
    ASSERT_EQ(panel->colorToggels.size(), 3u);
    EXPECT_FALSE(panel->colorToggels[0]->GetComponent<engine::ui::Toggle>()->isOn());
    // Blue is the second of red, blue and yellow, so index 1 is the one switched on.
    EXPECT_TRUE(panel->colorToggels[1]->GetComponent<engine::ui::Toggle>()->isOn());
    EXPECT_EQ(PlayerStoreProfile::CurrentLoadout().TextureParameterses.at(0).color, Color::blue);
}

} // namespace
