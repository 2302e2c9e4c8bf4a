/*
 * Checks how objects in the camera's way are faded out and back. Reporting an object through
 * UpdateObject starts or keeps up its fade, stepping the world moves its alpha, and once the
 * reports stop it returns to its own alpha and leaves the manager's list. Tests take the manager
 * from Instance and read the result back through GetAlpha.
 */
#include "tests/game/camera/CameraRig.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/camera/TransparencyManager.h"

#include <algorithm>

namespace CameraTest {

namespace {

using Game::Character::Collision::TransparencyManager;

class TransparencyManagerTest : public testing_support::SceneFixture {
protected:
    TransparencyManagerTest() : SceneFixture(Frames(1.0f / 16.0f)) {}

    // The material is made anew for each object, so fading one cannot change another. Its colour
    // channels differ, which lets a test see that just alpha was touched.
    engine::GameObject* Occluder(const char* name, float alpha) {
        engine::GameObject* object = Create(name);
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Diffuse"));
        material->SetColor(engine::Color(0.2f, 0.4f, 0.6f, alpha));
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return object;
    }
};

TEST_F(TransparencyManagerTest, ReportedOnceFadesInThenBackAfterATenthOfASecond) {
    TransparencyManager* manager = TransparencyManager::Instance();
    engine::GameObject* pillar = Occluder("Pillar", 1.0f);
    manager->UpdateObject(pillar);
    Step();
    const float faded = TransparencyManager::GetAlpha(pillar);
    EXPECT_LT(faded, 1.0f);
    // 0.125 s after the report the fade turns back; the shared velocity carries it a little
    // further first.
    float lowest = faded;
    float previous = faded;
    bool rising = false;
    // Sixteen frames are one second; the bound ends the loop if the fade should not turn, and the
    // check on rising then fails.
    for (int i = 0; i < 16 && !rising; ++i) {
        Step();
        const float alpha = TransparencyManager::GetAlpha(pillar);
        rising = alpha > previous;
        lowest = std::min(lowest, alpha);
        previous = alpha;
    }
    EXPECT_TRUE(rising);
    EXPECT_GT(lowest, 0.5f);
    RunFor(3.0f);
    // The object has left the list, and its alpha is exactly 1, not a value that merely came
    // close.
    EXPECT_EQ(manager->Count(), 0u);
    EXPECT_EQ(TransparencyManager::GetAlpha(pillar), 1.0f) << "its own alpha exactly";
    const auto* material = pillar->GetComponent<engine::MeshRenderer>()->sharedMaterial().get();
    EXPECT_FLOAT_EQ(material->color().b, 0.6f);
}

TEST_F(TransparencyManagerTest, ReportedEveryStepStaysFadedAndQuitRestores) {
    TransparencyManager* manager = TransparencyManager::Instance();
    engine::GameObject* pillar = Occluder("Pillar", 0.8f);
    // Two seconds of steady reports let alpha settle at 0.5. Quitting puts back the object's own
    // 0.8 at once, without a further Step.
    for (int i = 0; i < 32; ++i) {
        manager->UpdateObject(pillar);
        Step();
    }
    EXPECT_NEAR(TransparencyManager::GetAlpha(pillar), 0.5f, 0.001f);
    manager->OnApplicationQuit();
    EXPECT_FLOAT_EQ(TransparencyManager::GetAlpha(pillar), 0.8f);
}

TEST_F(TransparencyManagerTest, TwoFinishingTogetherLeaveInTwoFrames) {
    TransparencyManager* manager = TransparencyManager::Instance();
    // Without renderers both read alpha 1 all along and finish in the same frame.
    engine::GameObject* first = Create("First");
    engine::GameObject* second = Create("Second");
    manager->UpdateObject(first);
    manager->UpdateObject(second);
    int frame = 0;
    // The limit of 200 frames turns a fade that does not end into a failed assertion instead of an
    // endless loop.
    while (manager->IsFading(first) && frame < 200) {
        Step();
        ++frame;
    }
    ASSERT_FALSE(manager->IsFading(first));
    // Both fades are over, but one entry leaves the list per frame, so the second is still
    // reported as fading until the next Step.
    EXPECT_TRUE(manager->IsFading(second));
    Step();
    EXPECT_FALSE(manager->IsFading(second));
}

} // namespace

} // namespace CameraTest
