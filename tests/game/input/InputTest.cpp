/*
 * Checks how raw virtual input becomes the values the game reads. Two plain tests feed samples
 * straight into the filters. The others build a rig with a manager and a single preset in touch
 * mode, write to the static virtual axes and buttons, and call GameUpdate by hand, after which
 * GetInput returns the slots. A change of input or of groups shows only after the next such poll.
 * The last test instead casts through the screen centre at colliders, which need a Step before
 * they can be hit. Axes and input method are shared between tests, so the fixture takes them down.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/camera/CameraManager.h"
#include "game/input/Controls.h"
#include "game/input/InputFilter.h"
#include "game/input/InputManager.h"
#include "game/input/MobileControls.h"
#include "game/input/PositionFilter.h"
#include "game/input/ThirdPersonInput.h"
#include "tests/support/SceneFixture.h"

#include <cmath>
#include <memory>
#include <variant>

namespace {

using namespace Game::Character::Input;
using engine::CrossPlatformInputManager;
using engine::Vector2;
using engine::Vector3;

// With coefficient 1 all weights are equal, and a filter of ten samples averages the newest nine.
// Slots not yet filled count as zero: after three samples x reads 9 * 3 / 9 = 3 and y reads -6.
// The tenth sample changes nothing, because the share is already full.
TEST(InputFilterTest, ConstantInputRampsOverNineSamples) {
    InputFilter filter(10, 1.0f);
    const Vector2 v(9.0f, -18.0f);
    for (int i = 1; i <= 10; ++i) {
        filter.AddSample(v);
        const float share = static_cast<float>(std::min(i, 9)) / 9.0f;
        EXPECT_NEAR(filter.GetValue().x, v.x * share, 1e-5f) << i;
        EXPECT_NEAR(filter.GetValue().y, v.y * share, 1e-5f) << i;
    }
}

TEST(InputFilterTest, WeightsAndResets) {
    InputFilter filter(3, 0.5f);
    filter.AddSample(Vector2(100, 0));
    filter.AddSample(Vector2(2, 0));
    filter.AddSample(Vector2(4, 0));
    // The newest sample weighs 1 and the one before it 0.5, so the result is 5 / 1.5, about 3.33.
    // The 100 would dominate if it had any weight.
    EXPECT_FLOAT_EQ(filter.GetValue().x, (4 + 0.5f * 2) / 1.5f); // the oldest no longer counts
    // The sample without weight is still stored, with the oldest at the highest index.
    EXPECT_EQ(filter.GetSamples()[2], Vector2(100, 0));
    filter.Reset(Vector2(1, 1));
    // GetValue returns the result of the last AddSample, so a caller that resets this filter goes
    // on reading the old value for now.
    EXPECT_FLOAT_EQ(filter.GetValue().x, (4 + 0.5f * 2) / 1.5f); // until the next sample

    PositionFilter position(10, 1.0f);
    position.Reset(Vector3(1, 2, 3));
    EXPECT_EQ(position.GetValue(), Vector3(1, 2, 3)); // at once
}

// The input object of the rig with the game's preset, polled by hand.
class InputManagerTest : public testing_support::SceneFixture {
protected:
    InputManagerTest() {
        // Touch is selected before the components exist, so they start with the virtual axes as
        // the active source.
        CrossPlatformInputManager::SwitchActiveInputMethod(
            CrossPlatformInputManager::ActiveInputMethod::Touch);
        {
            engine::World::ConstructionScope scope(world());
            rig = Create("GameCamera");
            engine::GameObject* input = Create("CameraInput");
            input->transform()->SetParent(rig->transform());
            manager = input->AddComponent<InputManager>();
            preset = input->AddComponent<ThirdPersonInput>();
        }
        Step();
    }
    ~InputManagerTest() override {
        // A name left registered would be met by the next test. A test that passes a new name to
        // Axis has to add it to this list.
        for (const char* name : {"Horizontal", "Vertical", "Horizontal_R", "Vertical_R"}) {
            CrossPlatformInputManager::UnRegisterVirtualAxis(name);
        }
        CrossPlatformInputManager::UnRegisterVirtualButton("Jump");
        CrossPlatformInputManager::SwitchActiveInputMethod(
            CrossPlatformInputManager::ActiveInputMethod::Hardware);
    }
    void Axis(const char* name, float value) {
        auto axis = std::make_shared<CrossPlatformInputManager::VirtualAxis>(name);
        // If the name is already taken, the new axis is dropped and the value goes to the
        // registered one, which is why the update below looks it up by name.
        if (CrossPlatformInputManager::RegisterVirtualAxis(axis)) {
            axes.push_back(axis);
        }
        CrossPlatformInputManager::VirtualAxisReference(name)->Update(value);
    }

    engine::GameObject* rig = nullptr;
    InputManager* manager = nullptr;
    ThirdPersonInput* preset = nullptr;
    std::vector<std::shared_ptr<CrossPlatformInputManager::VirtualAxis>> axes;
};

TEST_F(InputManagerTest, PresetFillsItsSlotsFromControls) {
    EXPECT_EQ(InputManager::Instance(), manager);
    EXPECT_EQ(manager->GetInputPresetCurrent(), preset);
    EXPECT_TRUE(manager->MobileInput); // started as on a device
    ASSERT_NE(MobileControls::Instance(), nullptr);
    EXPECT_EQ(MobileControls::Instance()->transform()->parent(), rig->transform());

    Axis("Horizontal_R", 0.5f);
    Axis("Horizontal", 0.9f);
    CrossPlatformInputManager::SetButtonDown("Jump");
    manager->GameUpdate();
    EXPECT_TRUE(manager->IsValid);
    // Rotation arrives unfiltered, at full strength in the first poll, unlike the movement below.
    EXPECT_EQ(manager->GetInput(InputType::Rotate, Vector2()), Vector2(0.5f, 0.0f));
    // Through the pad filter (10 samples, coefficient 0.6): the first sample of nine weights.
    float weights = 0.0f;
    // The weights 1, 0.6, 0.36 and so on add up to about 2.475, so a first sample of 0.9 reads
    // about 0.364 while the other eight are still zero.
    for (int k = 0; k < 9; ++k) {
        weights += std::pow(0.6f, static_cast<float>(k));
    }
    EXPECT_FLOAT_EQ(manager->GetInput(InputType::Move, Vector2()).x, 0.9f / weights);
    EXPECT_TRUE(manager->GetInput(InputType::Jump, false));
    // The default is true on purpose: an unfilled slot would return it, so false proves that the
    // preset wrote the slot.
    EXPECT_FALSE(manager->GetInput(InputType::Fire, true)); // valid: not held
    for (InputType unfilled : {InputType::Pan, InputType::Zoom, InputType::Die,
                               InputType::WaypointPos, InputType::InputLast}) {
        EXPECT_FALSE(manager->GetInput(unfilled).Valid);
    }
    // The type of the default selects the type to read. Jump holds a bool, and asking for a float
    // throws instead of converting.
    EXPECT_THROW((void)manager->GetInput(InputType::Jump, 1.0f), std::bad_variant_access);
    EXPECT_EQ(Controls::GetAxis("Nothing"), 0.0f);
    CrossPlatformInputManager::SetButtonUp("Jump");
}

TEST_F(InputManagerTest, DisabledGroupReadsTheDefaultFromTheNextPoll) {
    Axis("Horizontal", 1.0f);
    manager->GameUpdate();
    ASSERT_TRUE(manager->GetInput(InputType::Move).Valid);
    manager->EnableInputGroup(InputGroup::CameraMove, false);
    EXPECT_TRUE(manager->GetInput(InputType::Move).Valid); // values stay until the poll
    manager->GameUpdate();
    // An axis held at 1 cannot produce 7, so this value can only be the default. Aim below belongs
    // to the same group and falls back likewise.
    EXPECT_EQ(manager->GetInput(InputType::Move, Vector2(7, 7)), Vector2(7, 7));
    EXPECT_EQ(manager->GetInput(InputType::Aim, true), true);
    EXPECT_TRUE(manager->GetInput(InputType::Fire).Valid); // Character slots still written
    manager->EnableInputGroup(InputGroup::CameraMove, true);
    manager->GameUpdate();
    EXPECT_TRUE(manager->GetInput(InputType::Move).Valid);
}

// The rig carries only ThirdPersonInput. A call for a preset it lacks leaves the field alone,
// while a direct write to the field stays there and is tried again by each poll.
TEST_F(InputManagerTest, UnknownPresetChangesNothing) {
    manager->SetInputPreset(InputPreset::RTS);
    EXPECT_EQ(manager->InputPreset, InputPreset::ThirdPerson);
    manager->InputPreset = InputPreset::FPS;
    manager->GameUpdate(); // retried each frame, the current preset still runs
    EXPECT_EQ(manager->GetInputPresetCurrent(), preset);
    EXPECT_TRUE(manager->GetInput(InputType::Move).Valid);
}

TEST_F(InputManagerTest, WaypointIsTheNearestSolidHit) {
    engine::GameObject* view = Create("View");
    view->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = view->AddComponent<engine::Camera>();
    engine::GameObject* holder = Create("Manager");
    holder->transform()->SetParent(rig->transform());
    {
        engine::World::ConstructionScope scope(world());
        auto* cameras = holder->AddComponent<Game::Character::CameraManager>();
        // The waypoint search is given no camera of its own, so the manager's field is filled
        // before the scope closes.
        cameras->VelixCamera = camera;
    }
    const Vector2 centre(static_cast<float>(camera->pixelWidth()) / 2,
                         static_cast<float>(camera->pixelHeight()) / 2);
    // Starts away from zero so that the check below shows the call wrote the point even on a miss.
    Vector3 point(1, 1, 1);
    EXPECT_FALSE(GameInput::FindWaypointPosition(centre, point));
    EXPECT_EQ(point, Vector3::zero);

    auto* trigger = Create("Trigger")->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    Step(); // the physics world takes the new colliders
    point = Vector3(1, 1, 1);
    // The trigger counts for the return value but not for the point. Its near face lies at z =
    // -0.5, and the point stays at zero.
    EXPECT_TRUE(GameInput::FindWaypointPosition(centre, point));
    EXPECT_EQ(point, Vector3::zero);

    engine::GameObject* wall = Create("Wall");
    wall->transform()->SetPosition(Vector3(0, 0, 5));
    wall->AddComponent<engine::BoxCollider>();
    Step();
    EXPECT_TRUE(GameInput::FindWaypointPosition(centre, point));
    // The wall is one unit deep around z = 5, so its near face is at 4.5. The trigger still stands
    // in front of it and is passed over.
    EXPECT_NEAR(point.z, 4.5f, 1e-3f);
}

} // namespace
