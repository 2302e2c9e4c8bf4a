/*
 * Plays camera effects on a stepped rig and checks their fade states, the displacement they cause,
 * their tolerance of extreme settings and how a manager finds or refuses an effect. The fixture
 * tests obtain their effects through an EffectManager, and those that play one set its fields,
 * call Play and advance frames with Step. Results are read from the effect itself or from the
 * camera's transform. The noise test at the end needs no scene, only the random state that it sets
 * itself.
 */
#include "tests/game/camera/CameraRig.h"

#include "engine/core/Random.h"
#include "game/camera/Earthquake.h"
#include "game/camera/EffectManager.h"
#include "game/camera/ExplosionCFX.h"
#include "game/camera/Fall.h"
#include "game/camera/FireKick.h"
#include "game/camera/FractalNoise.h"
#include "game/camera/SprintShake.h"
#include "game/camera/Stomp.h"

#include <cmath>

namespace CameraTest {

namespace {

using engine::Vector3;
namespace Effects = Game::Character::Effects;
using State = Effects::CameraEffect::FadeState;

// The recording mode puts the camera at the origin each frame; the effects then move it.
class CameraEffectsTest : public CameraRigFixture {
protected:
    void SetUp() override {
        Build();
        // Build has already made first the current mode, and setting the current mode again does
        // nothing, so the switch goes out to second and back.
        manager->SetMode(second, true);
        manager->SetMode(first, true);
        // A blend still running would move the camera as well and spoil readings such as the fall
        // depth.
        RunFor(1.5f); // no pose blend left
        effects = Create("EffectManager")->AddComponent<Effects::EffectManager>();
    }

    [[nodiscard]] bool PoseIsFinite() const {
        const Vector3 p = camera->transform()->position();
        const engine::Quaternion q = camera->transform()->rotation();
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
               std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
    }

    Effects::EffectManager* effects = nullptr;
};

// The run lasts 1 second and the two fades meet at 0.5, which leaves no time between them for
// Full.
TEST_F(CameraEffectsTest, EqualFadesNeverReachFullAndTheEffectStopsAfterItsLength) {
    Effects::Earthquake* quake = effects->Create<Effects::Earthquake>();
    quake->Play();
    // The body's checks also run after the step that ends the effect, so the state must still be
    // FadeOut once Timeout has passed 1.
    while (quake->Playing) {
        Step();
        EXPECT_NE(quake->State(), State::Full) << quake->Timeout();
        EXPECT_EQ(quake->State(), quake->Timeout() < 0.5f ? State::FadeIn : State::FadeOut);
    }
    EXPECT_GT(quake->Timeout(), 1.0f);
    // Taking the last frame away must lead back to 1 second or less, which proves that the effect
    // stopped on the first frame past its length. The small margin absorbs rounding in the summed
    // frame times.
    EXPECT_LT(quake->Timeout() - engine::Time::deltaTime(), 1.0f + 1e-5f);

    // A fade longer than the effect is cut to its length by Play, here from 2 to 1.
    quake->FadeIn = 2.0f;
    quake->Play();
    EXPECT_FLOAT_EQ(quake->FadeIn, 1.0f);
}

// The force is strong enough to drive the dip to its limit in both cases, so the deepest point
// measures the cap and not the spring: 2.0 at speed 20, 0.6 at speed 3.
TEST_F(CameraEffectsTest, FallDipIsCappedByTheImpactSpeed) {
    const std::pair<float, float> cases[] = {{20.0f, 2.0f}, {3.0f, 0.6f}};
    Effects::Fall* fall = effects->Create<Effects::Fall>();
    fall->Mass = 1.0f;
    fall->Strength = 60.0f;
    fall->Damping = 4.0f;
    fall->Force = 30.0f;
    fall->ForceFrames = 3;
    fall->FadeIn = 0.0f;
    fall->FadeOut = 0.0f;
    for (const auto& [impact, cap] : cases) {
        fall->ImpactVelocity = impact;
        // One Fall object serves both cases, so the second relies on Play starting the dip afresh.
        fall->Play();
        float deepest = 0.0f;
        while (fall->Playing) {
            Step();
            // The mode resets y to 0 each frame and the dip goes down, so the negated y is the
            // depth of this frame.
            deepest = std::max(deepest, -camera->transform()->position().y);
        }
        EXPECT_NEAR(deepest, cap, 1e-4f) << impact;
    }
}

TEST_F(CameraEffectsTest, DegenerateSettingsLeaveTheCameraPoseFinite) {
    Effects::FireKick* kick = effects->Create<Effects::FireKick>();
    kick->Length = 0.3f;
    kick->KickTime = 0.3f; // no time left to return
    kick->KickAngle = 5.0f;
    // A force divided by a zero mass would give infinity or NaN, which would then spread through
    // the pose.
    Effects::Stomp* stomp = effects->Create<Effects::Stomp>(); // mass 0
    stomp->Distance = 0.2f;
    stomp->Strength = 10.0f;
    Effects::ExplosionCFX* explosion = effects->Create<Effects::ExplosionCFX>();
    explosion->position = Vector3(0.0f, 0.0f, 5.0f);
    kick->Play();
    stomp->Play();
    explosion->Play();
    for (int i = 0; i < 40; ++i) {
        Step();
        // The assertion stops at the first bad frame, so the message names the frame where the
        // trouble began.
        ASSERT_TRUE(PoseIsFinite()) << "frame " << i;
    }
    EXPECT_FALSE(kick->Playing);
}

TEST_F(CameraEffectsTest, CreateFindsTheSetUpEffectAndRefusesUnknownKinds) {
    Effects::CameraEffect* shake = effects->Create(Effects::CameraEffects::Type::SprintShake);
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(effects->Create(Effects::CameraEffects::Type::SprintShake), shake);
    EXPECT_EQ(effects->Create(static_cast<Effects::CameraEffects::Type>(7)), nullptr);

    engine::GameObject* scene = Create("SceneEffects");
    Effects::Fall* placed = nullptr;
    {
        // The scope holds back start-up until it closes, so Mass is set before the placed effect
        // starts.
        engine::World::ConstructionScope scope(world());
        auto* other = scene->AddComponent<Effects::EffectManager>();
        placed = scene->AddComponent<Effects::Fall>();
        placed->Mass = 2.0f;
        (void)other;
    }
    Step(); // the placed effect registers itself on start
    auto* sceneManager = scene->GetComponent<Effects::EffectManager>();
    // Create must hand back the placed effect with its Mass of 2 and add no second one to the
    // list.
    EXPECT_EQ(sceneManager->Create<Effects::Fall>(), placed);
    EXPECT_FLOAT_EQ(placed->Mass, 2.0f);
    EXPECT_EQ(sceneManager->Effects().size(), 1u);
}

TEST(CameraNoiseTest, SeededFromTheWorldsRandomNumbers) {
    using Game::Character::Utils::FractalNoise;
    engine::Random::InitState(7);
    const FractalNoise a(1.27f, 2.04f, 8.36f);
    // Building the first noise draws from the random state, so the same seed has to be set again
    // before the second.
    engine::Random::InitState(7);
    const FractalNoise b(1.27f, 2.04f, 8.36f);
    for (const float t : {0.0f, 0.37f, 5.5f}) {
        EXPECT_EQ(a.HybridMultifractal(t, 15.73f, 0.0f), b.HybridMultifractal(t, 15.73f, 0.0f));
        EXPECT_TRUE(std::isfinite(a.HybridMultifractal(t, 0.2f, 0.0f)));
    }
}

} // namespace

} // namespace CameraTest
