/*
 * Covers the state that decides how things are drawn: materials, property blocks, renderer bounds
 * and visibility, lines, trails, quality levels, fog and screen values. Scene tests build objects
 * through the fixture, and the cubes they make use one shared material, so a test can tell a
 * change to a renderer from a change to the material behind it. Quality, fog and screen settings
 * are reached through static calls instead, with no object to hold them. Refused input is checked
 * twice, by the value that stays and by the logged message.
 */
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Instantiate.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class RenderStateTest : public testing_support::SceneFixture {
protected:
    // Assigns the fixture's material through the shared setter, so the renderer starts without a
    // copy of its own.
    MeshRenderer* MakeCube(const Vector3& position) {
        GameObject* object = Create("Cube");
        object->transform()->SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::GetPrimitive(PrimitiveType::Cube));
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(shared);
        return renderer;
    }

    // GoogleTest builds a new fixture object for every test, so renaming this material in one test
    // does not reach the next.
    std::shared_ptr<Material> shared = std::make_shared<Material>(Shader::Find("Standard"));
};

TEST_F(RenderStateTest, MaterialInstancesLeaveTheSharedMaterialAlone) {
    shared->SetName("Body");
    MeshRenderer* renderer = MakeCube(Vector3::zero);
    // The first call copies the shared material and puts the copy in the renderer's slot; later
    // calls return that same copy. That is why sharedMaterial() gives the instance from here on,
    // while the original stays white.
    auto instance = renderer->material();
    EXPECT_EQ(instance->name(), "Body (Instance)");
    EXPECT_EQ(renderer->material(), instance);
    instance->SetColor(Color::red);
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(renderer->sharedMaterial(), instance);

    GameObject* copy = Instantiate(renderer->gameObject());
    auto* copied = copy->GetComponent<MeshRenderer>();
    // Has to be checked before material() is called on the clone. The clone starts out pointing at
    // the same instance, and its first material() call replaces that with a copy of its own, which
    // keeps the red colour.
    EXPECT_EQ(copied->sharedMaterial(), instance);
    EXPECT_NE(copied->material(), instance);
    EXPECT_EQ(copied->material()->color(), Color::red);
}

TEST_F(RenderStateTest, MaterialPropertiesKeywordsAndQueue) {
    Material m(Shader::Find("Unlit/Transparent"));
    EXPECT_EQ(m.renderQueue(), 3000);
    m.SetRenderQueue(2450);
    EXPECT_EQ(m.renderQueue(), 2450);
    EXPECT_FALSE(m.HasProperty("_Rotation"));
    // A property the shader does not declare can still be stored. It is written by numeric id and
    // read by name, so both must lead to the same entry.
    m.SetFloat(Shader::PropertyToID("_Rotation"), 42.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Rotation"), 42.0f);
    // Offset and scale are separate values: setting one for _MainTex leaves the other at (1, 1).
    m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.mainTextureScale(), Vector2(1.0f, 1.0f));
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    EXPECT_TRUE(m.shaderKeywords().empty());

    // An unknown name gives a null pointer, so a shader has to be registered before its result can
    // be dereferenced as below.
    EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
    Shader::Register("PostEffect/Drawing_Crosshatch");
    EXPECT_TRUE(Shader::Find("PostEffect/Drawing_Crosshatch")->isSupported());
    Shader::SetGlobalMaximumLOD(300);
    EXPECT_EQ(Shader::globalMaximumLOD(), 300);
}

TEST_F(RenderStateTest, PropertyBlocksOverrideWithoutTouchingMaterials) {
    MeshRenderer* renderer = MakeCube(Vector3::zero);
    EXPECT_FALSE(renderer->HasPropertyBlock());
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green);
    renderer->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    // Fills the block passed in with the renderer's override. The colour lives on the renderer, so
    // other users of the shared material would still draw white.
    renderer->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::green);
    EXPECT_EQ(shared->color(), Color::white);
}

struct VisibilityCase {
    const char* name;
    Vector3 position;
    int layer;
    bool visible;
};

// RenderStateTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class RendererVisibilityTest : public RenderStateTest,
                               public ::testing::WithParamInterface<VisibilityCase> {};

TEST_P(RendererVisibilityTest, VisibleWhenACameraDrawingItsLayerSeesItsBounds) {
    const VisibilityCase& c = GetParam();
    auto* camera = Create("Camera")->AddComponent<Camera>();
    // Every bit but number 8 is set, so layer 0 is drawn and layer 8 is not.
    camera->SetCullingMask(~(1 << 8));
    MeshRenderer* renderer = MakeCube(c.position);
    renderer->gameObject()->SetLayer(c.layer);
    EXPECT_EQ(renderer->bounds().center, c.position);
    EXPECT_EQ(renderer->isVisible(), c.visible);
}

// Each hidden case has a single cause: Behind keeps the drawn layer, and CulledLayer keeps the
// position of Ahead. The EdgeOverlap cube spans x from 10.2 to 11.2, so it tests the extent of the
// bounds and not just their centre.
INSTANTIATE_TEST_SUITE_P(Cases, RendererVisibilityTest,
                         ::testing::Values(VisibilityCase{"Ahead", {0, 0, 10}, 0, true},
                                           VisibilityCase{"Behind", {0, 0, -10}, 0, false},
                                           VisibilityCase{"EdgeOverlap", {10.7f, 0, 10}, 0, true},
                                           VisibilityCase{"CulledLayer", {0, 0, 10}, 8, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderStateTest, RotatedRendererBoundsCoverTheTurnedBox) {
    MeshRenderer* renderer = MakeCube(Vector3::zero);
    renderer->transform()->SetRotation(Quaternion::Euler(0.0f, 45.0f, 0.0f));
    // World bounds stay aligned to the axes and grow to enclose the turned cube: its width along x
    // becomes cos 45° + sin 45°, about 1.414. Turning about y leaves the height at 1.
    EXPECT_NEAR(renderer->bounds().size().x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(renderer->bounds().size().y, 1.0f, 1e-4f);
}

TEST_F(RenderStateTest, LinePositionsOutOfRangeAreReported) {
    auto* line = Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {3, 0, 0});
    // With two positions the valid indices are 0 and 1. Writing to index 2 logs an error and does
    // not lengthen the line.
    line->SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(3, 0, 0));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "index out of bounds"));
    line->SetStartWidth(2.0f);
    line->SetEndWidth(0.0f);
    // The width runs evenly from start to end: 2 + (0 - 2) * 0.25 = 1.5.
    EXPECT_FLOAT_EQ(line->style().WidthAt(0.25f), 1.5f);
}

TEST_F(RenderStateTest, TrailsDropPointsOlderThanTheirTime) {
    GameObject* object = Create("Rocket");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->SetTime(0.11f);
    // Each move below is one unit, more than this distance, so every frame lays a point.
    trail->SetMinVertexDistance(0.5f);
    for (int i = 0; i < 3; ++i) {
        object->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Step();
    }
    // Frames of 1/30 s: points from the last 0.11 s remain.
    EXPECT_EQ(trail->positionCount(), 3);
    for (int i = 3; i < 8; ++i) {
        object->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Step();
    }
    // The points now have ages of 0, 1, 2 and 3 frames, at most 0.1 s; a fourth frame would make
    // 0.133 s, over the limit. The oldest come first, so index 3 is the newest.
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPosition(3), Vector3(7, 0, 0));
    trail->SetEmitting(false);
    // Five frames are about 0.167 s, longer than the trail time, and no new points replace those
    // that expire.
    Step(5);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderStateTest, QualityLevelsSwitchTheSettingsInForce) {
    std::vector<QualityLevel> levels(2);
    levels[0].name = "Fast";
    levels[0].shadowDistance = 20.0f;
    levels[1].name = "Fancy";
    levels[1].shadowDistance = 80.0f;
    QualitySettings::SetLevels(levels, 1);
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Fast", "Fancy"}));
    // Changes the value in force. Choosing level 0 afterwards loads that level's own 20 in place
    // of this 10.
    QualitySettings::SetShadowDistance(10.0f);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 10.0f);
    QualitySettings::SetQualityLevel(0);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 20.0f);
    // Only levels 0 and 1 exist, so the request is refused with a warning and level 0 stays
    // selected.
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "does not exist"));
}

TEST_F(RenderStateTest, FogFactorFollowsTheMode) {
    // Fog is still off here, and a factor of 1 means the colour is left unfogged at whatever
    // distance.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(100.0f), 1.0f);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogStartDistance(5.0f);
    RenderSettings::SetFogEndDistance(20.0f);
    // Linear fog gives (20 - 12.5) / (20 - 5) = 0.5. At 30 the same formula would be negative, so
    // the result is held at 0.
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(12.5f), 0.5f);
    EXPECT_FLOAT_EQ(RenderSettings::FogFactor(30.0f), 0.0f);
}

TEST_F(RenderStateTest, ScreenValuesAreSettableAndStartFromDefaults) {
    // The defaults are read first, because the setters below overwrite the same static state.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetResolution(1920, 1080);
    Screen::SetDpi(320.0f);
    Screen::SetOrientation(ScreenOrientation::Portrait);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_FLOAT_EQ(Screen::dpi(), 320.0f);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea().width, 1920.0f);
    Screen::SetResolution(0, -5);
    EXPECT_EQ(Screen::width(), 1); // never a zero-sized screen
}

} // namespace
