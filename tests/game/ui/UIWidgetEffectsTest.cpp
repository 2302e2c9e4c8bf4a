// Material effects on UI images and the two frame animators.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/ui/BlackWhiteAmimation.h"
#include "game/ui/GifAnimator.h"
#include "game/ui/UIColorBlackWhite.h"
#include "game/ui/UIColorShine.h"
#include "game/ui/sprite_sheet.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using engine::GameObject;

// Frames of 1/20 s, so tenths of a second fall on frame edges.
class UIWidgetEffectsTest : public testing_support::SceneFixture {
protected:
    UIWidgetEffectsTest() : SceneFixture(Frames(0.05f)) {}
    // Two of the tests stop game time. The scale is static, so it is put back to normal here.
    ~UIWidgetEffectsTest() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_F(UIWidgetEffectsTest, AnEffectWithoutAGraphicWarnsAndDisablesItself) {
    // The check for a graphic runs as the component is added, so the warning is expected without a
    // step.
    auto* effect = Create("Plain")->AddComponent<UIColorBlackWhite>();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "'UIColorBlackWhite' without UISpriteRenderer, disabled."));
    EXPECT_FALSE(effect->enabled());
}

TEST_F(UIWidgetEffectsTest, TheGreyMixKeepsTheImagesColourAndPlacementAndGoesBackWhenDisabled) {
    // Without a registered shader the effect would switch itself off, and there would be no
    // material to look at.
    engine::Shader::Register("UISprite/UIColorBlackWhite");
    GameObject* object = Create("Image");
    auto* image = object->AddComponent<engine::ui::Image>();
    // Every property gets a value unlike the defaults, so whatever the effect fails to carry over
    // to its own material would show.
    auto own = std::make_shared<engine::Material>(engine::Shader::Find("UI/Default"));
    own->SetName("Tinted");
    own->SetColor(engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    own->SetMainTextureOffset({0.25f, 0.5f});
    own->SetMainTextureScale({2.0f, 3.0f});
    own->EnableKeyword("PIXELSNAP_ON");
    image->SetMaterial(own);

    // Both components are added while the object is inactive. The effect then wakes with the
    // tinted material in place, and the animation with the effect beside it.
    object->SetActive(false);
    auto* effect = object->AddComponent<UIColorBlackWhite>();
    auto* animation = object->AddComponent<BlackWhiteAmimation>();
    object->SetActive(true);
    // The effect puts a new material on the image and leaves the original object alone.
    const auto material = image->material();
    ASSERT_NE(material, own);
    EXPECT_EQ(material->name(), "UISprite/UIColorBlackWhite");
    EXPECT_EQ(material->shader(), engine::Shader::Find("UISprite/UIColorBlackWhite"));
    EXPECT_EQ(material->color(), engine::Color(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_EQ(material->mainTextureOffset(), engine::Vector2(0.25f, 0.5f));
    EXPECT_EQ(material->mainTextureScale(), engine::Vector2(2.0f, 3.0f));
    EXPECT_TRUE(material->IsKeywordEnabled("PIXELSNAP_ON"));
    // The pixel snap keyword of the old material also sets this number on the new one.
    EXPECT_FLOAT_EQ(material->GetFloat("PixelSnap"), 1.0f);

    // Towards grey, eased in real time: also while the game stands still.
    engine::Time::SetTimeScale(0.0f);
    animation->SetBlackWhite(true);
    Step(2);
    // After two frames the mix is under way but not finished. The effect has already moved on
    // while the material still shows the value from the frame before.
    const float eased = material->GetFloat("_MixFactor");
    EXPECT_GT(eased, 0.0f);
    EXPECT_LT(eased, 1.0f);
    EXPECT_GT(effect->mixFactor, eased) << "the material follows a frame later";
    // Ten real seconds are 200 frames. The easing closes in on 1 without having to hit it exactly,
    // so a small tolerance is allowed.
    RunFor(10.0f);
    EXPECT_NEAR(material->GetFloat("_MixFactor"), 1.0f, 0.01f);

    effect->SetEnabled(false);
    // Disabling takes the effect's material away and leaves the image with none of its own, so it
    // falls back to the default one and not to the tinted one.
    EXPECT_FALSE(image->hasOwnMaterial());
    EXPECT_EQ(image->material()->name(), "UI/Default");
}

TEST_F(UIWidgetEffectsTest, AMissingOrUnsupportedShaderDisablesTheEffect) {
    GameObject* object = Create("Image");
    object->AddComponent<engine::ui::Image>();
    // The image is there this time, so the shader, not registered yet, is what stops the effect.
    auto* shine = object->AddComponent<UIColorShine>();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                               "Failed to load 'Shader', UIColorShine disabled."));
    EXPECT_FALSE(shine->enabled());

    // False registers the shader as unsupported: it can be found but not used, which is a second
    // reason to disable, with a warning of its own.
    engine::Shader::Register("UISprite/UIColorShine", false);
    GameObject* other = Create("Other");
    other->AddComponent<engine::ui::Image>();
    auto* unsupported = other->AddComponent<UIColorShine>();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "not supported, UIColorShine disabled."));
    EXPECT_FALSE(unsupported->enabled());
    // The registration is static, so the shader is left as supported for later tests.
    engine::Shader::Register("UISprite/UIColorShine", true);
}

TEST_F(UIWidgetEffectsTest, ATileSheetShowsTheTileOfItsTimeSinceTheSceneLoaded) {
    GameObject* object = Create("Sheet");
    object->SetActive(false);
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Standard")));
    auto* sheet = object->AddComponent<sprite_sheet>();
    // Four columns by two rows make 8 tiles; at 10 tiles a second the sheet repeats every 0.8
    // seconds.
    sheet->_uvTieX = 4;
    sheet->_uvTieY = 2;
    sheet->_fps = 10;
    object->SetActive(true);
    const float loaded = engine::Time::timeSinceLevelLoad();
    // The target lies a little past 0.5, so small rounding errors in the summed frame times cannot
    // put the check on the border between tiles 4 and 5.
    while (engine::Time::timeSinceLevelLoad() < 0.52f) {
        Step();
    }
    // From 0.6 on tile 6 would show, so the check below only holds before that.
    ASSERT_LT(engine::Time::timeSinceLevelLoad(), 0.6f);
    EXPECT_LE(loaded, 0.05f);
    const auto material = renderer->material();
    // Tile 5: column 1 of the second row.
    EXPECT_NEAR(material->mainTextureOffset().x, 0.25f, 1e-5f);
    // Texture offsets count from the bottom while tiles count from the top, so the second of two
    // rows lies at 1 - 2 * 0.5 = 0.
    EXPECT_NEAR(material->mainTextureOffset().y, 0.0f, 1e-5f);
    // One tile covers a quarter of the width and half of the height.
    EXPECT_EQ(material->mainTextureScale(), engine::Vector2(0.25f, 0.5f));
    // One full round of 0.8 seconds later, the tile number 8 wraps to 0; the extra 0.02 again
    // keeps clear of the border.
    while (engine::Time::timeSinceLevelLoad() < 0.02f + 0.8f) {
        Step();
    }
    // Tile 0 again: the top left.
    EXPECT_NEAR(material->mainTextureOffset().x, 0.0f, 1e-5f);
    // The first row begins at 1 - 0.5 = 0.5, the upper half of the texture.
    EXPECT_NEAR(material->mainTextureOffset().y, 0.5f, 1e-5f);

    // Without tiles nothing is shown and nothing divides by zero.
    GameObject* empty = Create("Empty");
    empty->SetActive(false);
    empty->AddComponent<engine::MeshRenderer>();
    auto* none = empty->AddComponent<sprite_sheet>();
    none->_uvTieX = 0;
    empty->SetActive(true);
    Step(2);
    // With zero columns the component switches itself off and does no further work in later
    // frames.
    EXPECT_FALSE(none->enabled());
}

TEST_F(UIWidgetEffectsTest, TheFlipBookAdvancesInRealTimeWhilePausedAndStartsOver) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    std::vector<GifImage> frames;
    // The sprites are separate objects over one texture, so comparing pointers tells the frames
    // apart. Each stays for 0.2 seconds, which makes a round of 0.6.
    for (int i = 0; i < 3; ++i) {
        frames.push_back(
            {engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, 4.0f, 4.0f)), 0.2f});
    }
    GameObject* object = Create("Waiting");
    object->SetActive(false);
    auto* image = object->AddComponent<engine::ui::Image>();
    auto* gif = object->AddComponent<GifAnimator>();
    gif->m_TargetImage = image;
    gif->m_Images = frames;
    // Time is stopped before the animator wakes, so every change of frame below has to come from
    // real time.
    engine::Time::SetTimeScale(0.0f);
    object->SetActive(true);
    // The first frame is set on waking, before any step.
    EXPECT_EQ(image->sprite(), frames[0].Frame);
    RunFor(0.25f);
    EXPECT_EQ(image->sprite(), frames[1].Frame) << "real time runs while paused";
    // The total is now about 0.45 seconds, past the second change at 0.4.
    RunFor(0.2f);
    EXPECT_EQ(image->sprite(), frames[2].Frame);
    // At about 0.75 seconds the round of 0.6 is over, and the first frame shows until 0.8.
    RunFor(0.3f);
    EXPECT_EQ(image->sprite(), frames[0].Frame) << "after the last frame it starts over";

    gif->SetEnabled(false);
    RunFor(0.5f);
    EXPECT_EQ(image->sprite(), frames[0].Frame) << "stopped while disabled";
}

} // namespace
