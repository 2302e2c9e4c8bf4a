#include "tests/support/SceneFixture.h"

#include "engine/time/WallClock.h"

#include <chrono>

namespace testing_support {

SceneFixture::SceneFixture(engine::WorldSettings settings)
    : log_(std::make_unique<engine::LogCapture>()),
      world_(std::make_unique<engine::World>(settings)) {
    // 2026-06-15 12:00:00 UTC, a fixed day for every test.
    engine::WallClock::Set(std::chrono::system_clock::time_point(std::chrono::seconds(1781524800)));
    engine::WallClock::SetUtcOffset(std::chrono::minutes(0));
}

SceneFixture::~SceneFixture() {
    world_.reset();
    engine::WallClock::UseSystem();
    log_.reset();
}

} // namespace testing_support
