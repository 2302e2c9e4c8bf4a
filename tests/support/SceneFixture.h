#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

// A fresh world per test: frames are stepped by hand, logs are captured, the wall clock is
// fixed, and every static instance goes away with the world's scenes.
class SceneFixture : public ::testing::Test {
protected:
    explicit SceneFixture(engine::WorldSettings settings = {});

    // World settings with another frame length (and fixed step), for tests that need them.
    static engine::WorldSettings Frames(float frameTime, float fixedDeltaTime = 0.02f) {
        engine::WorldSettings settings;
        settings.frameTime = frameTime;
        settings.fixedDeltaTime = fixedDeltaTime;
        return settings;
    }
    ~SceneFixture() override;

    engine::World& world() { return *world_; }
    engine::LogCapture& log() { return *log_; }

    void Step(int frames = 1) { world_->StepFrames(frames); }
    void RunFor(float seconds) { world_->RunFor(seconds); }
    engine::GameObject* Create(std::string name = "Object") {
        return engine::GameObject::Create(std::move(name));
    }

private:
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::World> world_;
};

} // namespace testing_support
