// The camera kit's other input presets on a desktop.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputSettings.h"
#include "engine/scene/World.h"
#include "game/input/CustomInput.h"
#include "game/input/FPSInput.h"
#include "game/input/InputManager.h"
#include "game/input/OrbitInput.h"
#include "game/input/RTSInput.h"
#include "tests/support/SceneFixture.h"

namespace {

using namespace Game::Character::Input;
using engine::InputFeed;
using engine::Vector2;

// Every name the presets read, as the shipped settings define them.
constexpr const char* Settings = R"({"axes": [
    {"name": "Horizontal", "negativeButton": "a", "positiveButton": "d"},
    {"name": "Vertical", "negativeButton": "s", "positiveButton": "w"},
    {"name": "Horizontal_R", "type": "JoystickAxis", "axis": 3},
    {"name": "Vertical_R", "type": "JoystickAxis", "axis": 4},
    {"name": "Mouse X", "type": "MouseMovement", "axis": 0, "sensitivity": 0.1},
    {"name": "Mouse Y", "type": "MouseMovement", "axis": 1, "sensitivity": 0.1},
    {"name": "Mouse ScrollWheel", "type": "MouseMovement", "axis": 2, "sensitivity": 0.1},
    {"name": "ZoomIn", "positiveButton": "page up"},
    {"name": "ZoomOut", "positiveButton": "page down"},
    {"name": "RotatePan", "positiveButton": "mouse 2"},
    {"name": "RotateLeft", "positiveButton": "q"},
    {"name": "RotateRight", "positiveButton": "e"},
    {"name": "Pan", "positiveButton": "mouse 0"},
    {"name": "Waypoint", "positiveButton": "mouse 1"},
    {"name": "Aim", "positiveButton": "mouse 1"},
    {"name": "Fire", "positiveButton": "left ctrl"},
    {"name": "Crouch", "positiveButton": "c"},
    {"name": "Walk", "positiveButton": "left alt"},
    {"name": "Jump", "positiveButton": "space"},
    {"name": "Sprint", "positiveButton": "left shift"}
]})";

// The rig's input object with the presets, polled by hand after each frame.
class InputPresetsTest : public testing_support::SceneFixture {
protected:
    // A subclass can pass a shorter frame time for thresholds that 0.05 s would step over. The
    // construction scope closes before the first Step, so all four presets stand beside the
    // manager when that frame runs. MobileInput is cleared afterwards to make the manager read the
    // desktop bindings.
    explicit InputPresetsTest(float frameTime = 0.05f) : SceneFixture(Frames(frameTime)) {
        EXPECT_TRUE(engine::Input::LoadSettings(Settings));
        {
            engine::World::ConstructionScope scope(world());
            engine::GameObject* rig = Create("GameCamera");
            engine::GameObject* input = Create("CameraInput");
            input->transform()->SetParent(rig->transform());
            manager = input->AddComponent<InputManager>();
            fps = input->AddComponent<FPSInput>();
            input->AddComponent<OrbitInput>();
            input->AddComponent<RTSInput>();
            custom = input->AddComponent<CustomInput>();
        }
        Step();
        manager->MobileInput = false;
    }
    // Input settings are static and outlive the fixture, so the defaults go back in for whichever
    // test runs next.
    ~InputPresetsTest() override { engine::Input::SetSettings(engine::InputSettings::Default()); }

    // The field names the preset that GameUpdate tries to keep in force, and the call switches to
    // it at once. Setting both keeps the next poll from seeing a mismatch.
    void Use(InputPreset preset) {
        manager->InputPreset = preset;
        manager->SetInputPreset(preset);
    }
    // One frame, then the poll the camera manager makes.
    void Frame() {
        // The step comes first so that events queued in InputFeed belong to the frame that the
        // poll then reads.
        Step();
        manager->GameUpdate();
    }
    // Tells whether the preset filled the slot, whatever value it holds; a held false is still
    // valid.
    [[nodiscard]] bool Slot(InputType type) const { return manager->GetInput(type).Valid; }

    InputManager* manager = nullptr;
    FPSInput* fps = nullptr;
    CustomInput* custom = nullptr;
};

// Four frames make 0.2 s and six make 0.3 s, so the two cases bracket the double-click timeout.
TEST_F(InputPresetsTest, MiddleDoubleClickResetsOnlyWithinTheTimeout) {
    Use(InputPreset::Orbit);
    struct Case {
        int framesApart; // 0.05 s each
        bool reset;
    };
    for (const Case c : {Case{4, true}, Case{6, false}}) {
        Frame();
        // Eleven idle frames are 0.55 s, which keeps the first press of the second case from
        // pairing with the last press of the first.
        for (int i = 0; i < 10; ++i) { // well past any earlier click
            Frame();
        }
        InputFeed::MouseDown(2);
        Frame();
        InputFeed::MouseUp(2);
        // Starts at 1 because the frame of the second press is itself the last one of the gap:
        // three quiet frames and then the press make four.
        for (int i = 1; i < c.framesApart; ++i) {
            Frame();
            EXPECT_FALSE(manager->GetInput(InputType::Reset, false));
        }
        InputFeed::MouseDown(2);
        Frame();
        EXPECT_EQ(manager->GetInput(InputType::Reset, false), c.reset) << c.framesApart;
        InputFeed::MouseUp(2);
        Frame();
        // Reset lasts for one poll only, even after a successful double click.
        EXPECT_FALSE(manager->GetInput(InputType::Reset, false));
    }
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

class RTSInputTest : public InputPresetsTest {
protected:
    // At 0.004 s a frame the 0.01 s threshold falls between the second and third frame of the
    // hold. The default 0.05 s would pass it within the first.
    RTSInputTest() : InputPresetsTest(0.004f) {}
};

TEST_F(RTSInputTest, PansOnlyOnceThePanButtonIsHeldLongerThanAHundredthOfASecond) {
    Use(InputPreset::RTS);
    InputFeed::MouseMove(Vector2(200.0f, 100.0f));
    Frame();
    InputFeed::MouseDown(0);
    Frame(); // 0.004 s
    EXPECT_FALSE(Slot(InputType::Pan));
    Frame(); // 0.008 s
    EXPECT_FALSE(Slot(InputType::Pan));
    Frame(); // 0.012 s
    ASSERT_TRUE(Slot(InputType::Pan));
    // A button opens the slot, but the value in it is a vector and not a bool.
    EXPECT_TRUE(manager->GetInput(InputType::Pan).Is<Vector2>());
    InputFeed::MouseUp(0);
    Frame();
    EXPECT_FALSE(Slot(InputType::Pan));
    InputFeed::MouseDown(0);
    Frame();
    // Had the time carried on from 0.012 s, this first frame would already pan.
    EXPECT_FALSE(Slot(InputType::Pan)) << "the hold time starts again";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(InputPresetsTest, AlwaysAimAndTheCustomDriverIgnoreInputAndGroups) {
    Use(InputPreset::FPS);
    fps->AlwaysAim = true;
    for (int i = 0; i < 3; ++i) {
        Frame();
        // No button is ever pressed here, so the true value can come only from AlwaysAim.
        EXPECT_TRUE(manager->GetInput(InputType::Aim, false));
    }
    Use(InputPreset::Custom);
    // Clears what the FPS preset left in the slots, so that a true Fire below can come only from
    // OnFire.
    manager->ResetInputArray();
    manager->EnableInputGroup(InputGroup::Character, false);
    custom->OnFire(true);
    Frame();
    // The second poll matters: it shows that polling does not consume a value the driver has set,
    // even with the Character group off.
    Frame();
    EXPECT_TRUE(manager->GetInput(InputType::Fire, false)) << "kept until the driver clears it";
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

} // namespace
