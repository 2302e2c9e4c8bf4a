#include "game/vehicles/MotorcicleHandsPositionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// A rider's arm and spine bones beside a handlebar that turns up to 40 degrees either way.
class MotorcicleHandsPositionControllerTest : public testing_support::SceneFixture {
protected:
    MotorcicleHandsPositionControllerTest() {
        engine::World::ConstructionScope scope(world());
        hands = Create("Piece")->AddComponent<MotorcicleHandsPositionController>();
        handlebar = Create("Helm")->transform();
        hands->SteeringWheel = handlebar;
        hands->MaxSteeringAngle = 40.0f;
        hands->SetArms(Create("upper_arm.L")->transform(), Create("forearm.L")->transform(),
                       Create("upper_arm.R")->transform(), Create("forearm.R")->transform());
        hands->SetMiddlePosition();
        Pose({0, 0, -30});
        hands->SetLeftPosition();
        Pose({0, 0, 30});
        hands->SetRightPosition();
        Pose({0, 0, 0});
        hands->spine.spineTransform = Create("spine")->transform();
        hands->spine.zeroSpinePosition = {10, 0, 0};
        hands->spine.maxSpinePosition = {10, 20, 0};
        hands->spine.chestTransform = Create("chest")->transform();
    }

    // Every arm bone at the same local Euler angles.
    void Pose(const Vector3& euler) {
        for (auto* arm : {&hands->LeftArm, &hands->RightArm}) {
            arm->Upperarm.bone->SetLocalEulerAngles(euler);
            arm->Forearm.bone->SetLocalEulerAngles(euler);
        }
    }

    MotorcicleHandsPositionController* hands = nullptr;
    engine::Transform* handlebar = nullptr;
};

// The blend follows the handlebar's signed angle: a turn to the left reads 340 degrees back
// and still blends towards the left pose.
TEST_F(MotorcicleHandsPositionControllerTest, ArmsAndSpineBlendWithTheHandlebar) {
    struct Case {
        float handlebar;
        float armZ; // expected local z of every arm bone
        float spineY;
    };
    for (const Case c : {Case{0, 0, 0}, Case{20, 15, 10}, Case{40, 30, 20}, Case{60, 30, 20},
                         Case{-20, -15, 10}, Case{-40, -30, 20}}) {
        handlebar->SetLocalEulerAngles({0, 0, c.handlebar});
        Step();
        for (auto* arm : {&hands->LeftArm, &hands->RightArm}) {
            for (const auto* handler : {&arm->Upperarm, &arm->Forearm}) {
                const Quaternion expected = Quaternion::Euler(0, 0, c.armZ);
                EXPECT_LT(Quaternion::Angle(handler->bone->localRotation(), expected), 0.5f)
                    << c.handlebar;
            }
        }
        EXPECT_LT(Quaternion::Angle(hands->spine.spineTransform->localRotation(),
                                    Quaternion::Euler(10, c.spineY, 0)),
                  0.5f)
            << c.handlebar;
        EXPECT_EQ(hands->spine.chestTransform->localRotation(), Quaternion::identity)
            << "no chest poses: left alone";
    }
}

} // namespace
