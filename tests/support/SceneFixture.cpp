/*
 * Sets up and takes down the world, log capture and fixed clock around each test, and turns taps
 * into touch input. Both Tap overloads end in TapAt, which steps the world itself, so a tap moves
 * the test two frames on.
 */
#include "tests/support/SceneFixture.h"

#include "engine/input/InputFeed.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"

#include <chrono>

namespace testing_support {

SceneFixture::SceneFixture(engine::WorldSettings settings)
    : log_(std::make_unique<engine::LogCapture>()),
      world_(std::make_unique<engine::World>(settings)) {
    // 2026-06-15 12:00:00 UTC, a fixed day for every test.
    engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1781524800)));
    engine::WallClock::SetUtcOffset(std::chrono::minutes(0));
}

// The world goes first, while the capture and the fixed clock are still in place for anything its
// teardown logs or reads.
SceneFixture::~SceneFixture() {
    world_.reset();
    engine::WallClock::UseSystem();
    log_.reset();
}

engine::Vector2 SceneFixture::Middle(const engine::GameObject& element) {
    const auto* rect = element.GetComponent<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << element.name() << " has no rectangle";
    // ASSERT cannot be used in a function that returns a value, hence the explicit return.
    if (rect == nullptr) {
        return {};
    }
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are taken as opposite: (10, 20) and (110, 60) give (60, 40).
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

void SceneFixture::TapAt(const engine::Vector2& at, int finger) {
    engine::InputFeed::TouchBegan(finger, at);
    Step();
    engine::InputFeed::TouchEnded(finger);
    Step();
}

void SceneFixture::Tap(const engine::GameObject* element, int finger) {
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(element->activeInHierarchy()) << element->name() << " is off";
    TapAt(Middle(*element), finger);
}

void SceneFixture::Tap(const std::string& path, int finger) {
    const engine::GameObject* element = engine::GameObject::Find(path);
    ASSERT_NE(element, nullptr) << path;
    Tap(element, finger);
}

} // namespace testing_support
