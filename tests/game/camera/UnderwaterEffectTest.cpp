/*
 * Checks that going below the water surface switches the scene's fog and the camera's background
 * to the water's look, and that coming up or disabling the component puts the old look back.
 * SetDepth gives the height of the surface, and a Step compares it with the height of the camera.
 * The fog lives in global render settings, so the fixture sets a known scene colour first and the
 * tests compare with it after the restore.
 */
#include "game/camera/UnderwaterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/CameraManager.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RenderSettings;
using engine::Vector3;

class UnderwaterEffectTest : public testing_support::SceneFixture {
protected:
    UnderwaterEffectTest() {
        // Has to come before the effect is made and stepped, so that this colour is the one to be
        // restored.
        RenderSettings::SetFogColor(sceneFog);
        GameObject* rig = Create("GameCamera");
        camera = rig->AddComponent<engine::Camera>();
        rig->AddComponent<Game::Character::CameraManager>();
        engine::World::ConstructionScope scope(world());
        effect = Create("Underwater")->AddComponent<UnderwaterEffect>();
        effect->FogColor = water;
        // With this value the fog under water starts at 5 and ends at 20.
        effect->FogStartDistance = 20.0f;
    }
    void CameraAt(float height) { camera->transform()->SetPosition(Vector3(0, height, 0)); }

    const Color sceneFog{0.5f, 0.5f, 0.5f, 1.0f};
    const Color water{0.0f, 0.2f, 0.4f, 1.0f};
    engine::Camera* camera = nullptr;
    UnderwaterEffect* effect = nullptr;
};

TEST_F(UnderwaterEffectTest, BelowTheSurfaceFogAndClearColourAreAppliedAndThenRestored) {
    Step();
    CameraAt(-2.0f);
    effect->SetDepth(0.0f);
    Step();
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_FLOAT_EQ(RenderSettings::fogStartDistance(), 5.0f);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 20.0f);
    EXPECT_EQ(RenderSettings::fogColor(), water);
    EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor(), water);

    CameraAt(0.5f);
    Step();
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), sceneFog);
    EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Skybox);
    // Coming up sets the stored surface far down to -1000. A camera at -2 therefore counts as
    // above water until SetDepth is called again.
    EXPECT_EQ(effect->depth, -1000.0f);

    // Until the sensor writes the surface again, going down changes nothing.
    CameraAt(-2.0f);
    Step();
    EXPECT_FALSE(RenderSettings::fog());
}

TEST_F(UnderwaterEffectTest, DisablingTheComponentRestoresTheLook) {
    Step();
    CameraAt(-2.0f);
    effect->SetDepth(0.0f);
    Step();
    ASSERT_TRUE(effect->effectEnabled);
    // The look is back without a Step, so the restore happens as the component is disabled. It
    // also stays the current instance, ready to be enabled again.
    effect->SetEnabled(false);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogColor(), sceneFog);
    EXPECT_EQ(UnderwaterEffect::Instance(), effect);
}

} // namespace
