// Camera event triggers and the crosshatch image effect.

#include "game/camera/CameraEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "game/camera/CameraTrigger.h"
#include "game/camera/PostEffectDrawingCrosshatch.h"
#include "tests/game/camera/CameraRig.h"

namespace CameraTest {

namespace {

using Game::Character::Events::CameraEvent;
using Game::Character::Events::CameraTrigger;
using Game::Character::Events::EventType;

class CameraEventTest : public CameraRigFixture {
protected:
    // Build(true) gives both modes a TestConfig, which the events need as the configuration to
    // change.
    CameraEventTest() {
        Build(true);
        Step();
        event = Create("Event")->AddComponent<CameraEvent>();
    }
    // The CameraTrigger component is what makes an event react to a collider; one without it is
    // ignored.
    engine::Collider* Marked(const char* name) {
        engine::GameObject* object = Create(name);
        object->AddComponent<CameraTrigger>();
        return object->AddComponent<engine::BoxCollider>();
    }
    // Valid only once first has been activated, because RecordingMode::Init is what fills in
    // config. Build takes care of that.
    [[nodiscard]] Game::Character::Config::Config& Config() const { return *first->config; }

    CameraEvent* event = nullptr;
};

TEST_F(CameraEventTest, ASecondMarkedColliderIsIgnoredAndOnlyTheFirstLeavingRestores) {
    event->Type = EventType::ConfigMode;
    event->StringParam0 = "Aim";
    event->RestoreOnExit = true;
    engine::Collider* a = Marked("A");
    engine::Collider* b = Marked("B");
    event->OnTriggerEnter(a);
    EXPECT_EQ(Config().GetCurrentMode(), "Aim");
    // Changed by hand so that a wrongly accepted second entry would show up as a return to Aim.
    Config().SetCameraMode("Default");
    event->OnTriggerEnter(b); // ignored: the event runs
    EXPECT_EQ(Config().GetCurrentMode(), "Default");
    // Set back to Aim so that a wrong restore on b's exit would show up as Default.
    Config().SetCameraMode("Aim");
    event->OnTriggerExit(b); // another collider: neither restores nor frees
    EXPECT_TRUE(event->Running());
    EXPECT_EQ(Config().GetCurrentMode(), "Aim");
    event->OnTriggerExit(a);
    EXPECT_FALSE(event->Running());
    EXPECT_EQ(Config().GetCurrentMode(), "Default");

    // An unmarked collider does nothing.
    event->OnTriggerEnter(Create("C")->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(event->Running());
}

// Default is current on entry, so the event changes nothing. A restore on exit would overwrite the
// Aim chosen in between, and the last check rules that out.
TEST_F(CameraEventTest, ConfigModeAlreadyCurrentIsRecordedButNeitherSwitchedNorRestored) {
    event->Type = EventType::ConfigMode;
    event->StringParam0 = "Default";
    event->RestoreOnExit = true;
    engine::Collider* a = Marked("A");
    event->OnTriggerEnter(a);
    Config().SetCameraMode("Aim");
    event->OnTriggerExit(a);
    EXPECT_EQ(Config().GetCurrentMode(), "Aim");
}

TEST_F(CameraEventTest, SmoothRangeChangeReachesItsValueAfterItsTimeAndIsDropped) {
    // Both 2 and the later 4 lie below the 20 to 100 range that TestConfig gives FOV, so the
    // checks need SetFloat to store values as they are.
    Config().SetFloat("Default", "FOV", 2.0f);
    event->Type = EventType::ConfigParam;
    event->StringParam0 = "FOV";
    event->ConfigParamFloat = 4.0f;
    event->SmoothFloatParams = true;
    event->SmoothTimeout = 1.0f;
    event->RestoreOnTimeout = true;
    event->RestoreTimeout = 3.0f;
    // Both clocks run from this entry. No exit follows, so only the timeout can bring the old
    // value back.
    event->OnTriggerEnter(Marked("A"));
    EXPECT_EQ(event->TweenCount(), 1u);
    RunFor(0.5f);
    EXPECT_GT(Config().GetFloat("Default", "FOV"), 2.0f);
    EXPECT_LT(Config().GetFloat("Default", "FOV"), 4.0f);
    // Together with the first half second this makes 1.05 s, just past the smoothing time of 1 s.
    RunFor(0.55f);
    EXPECT_FLOAT_EQ(Config().GetFloat("Default", "FOV"), 4.0f);
    EXPECT_EQ(event->TweenCount(), 0u);
    // The timeout brings the old value back, gradually as well.
    RunFor(3.5f);
    // About 4.55 s have passed since entry, more than the 3 s timeout plus 1 s of smoothing back.
    EXPECT_FALSE(event->Running());
    EXPECT_FLOAT_EQ(Config().GetFloat("Default", "FOV"), 2.0f);
}

TEST_F(CameraEventTest, CrosshatchSwitchesItselfOffWithoutImageEffectsAndFeedsItsShader) {
    // Registered before either effect exists, so that the second one can find its shader when it
    // starts.
    engine::Shader::Register("PostEffect/Drawing_Crosshatch");
    namespace Effects = Game::Character::Effects;
    engine::DeviceInfo device = engine::SystemInfo::ReadMachine();
    device.supportsImageEffects = false;
    // The device must be replaced before the step in which the effect starts and checks it.
    // ResetDevice afterwards keeps the second effect and later tests from seeing the altered
    // device.
    engine::SystemInfo::SetDevice(device);
    auto* off = camera->gameObject()->AddComponent<Effects::PostEffectDrawingCrosshatch>();
    Step();
    engine::SystemInfo::ResetDevice();
    EXPECT_FALSE(off->enabled());

    // This object has no camera, so the test calls OnRenderImage itself instead of waiting for a
    // render.
    auto* effect = Create("View")->AddComponent<Effects::PostEffectDrawingCrosshatch>();
    effect->Width = 3.0f;
    Step();
    EXPECT_TRUE(effect->enabled());
    ASSERT_NE(effect->ScShader, nullptr);
    engine::RenderTexture source(320, 240, 0);
    const float before = effect->TimeX();
    effect->OnRenderImage(&source, nullptr);
    EXPECT_GT(effect->TimeX(), before);
    // ChangeWidth belongs to the class and not to one effect, so the 3 proves that this instance's
    // Width was copied into it.
    EXPECT_FLOAT_EQ(Effects::PostEffectDrawingCrosshatch::ChangeWidth, 3.0f);
}

} // namespace

} // namespace CameraTest
