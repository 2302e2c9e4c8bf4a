#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Vector2.h"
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

    // The middle of an element's rectangle on the screen.
    static engine::Vector2 Middle(const engine::GameObject& element);
    // A finger down on the screen and up again a frame later, as a player taps.
    void TapAt(const engine::Vector2& at, int finger = 7);
    // A tap on the middle of an element that is on.
    void Tap(const engine::GameObject* element, int finger = 7);
    void Tap(const engine::Component& element, int finger = 7) {
        Tap(element.gameObject(), finger);
    }
    void Tap(const std::string& path, int finger = 7);

private:
    std::unique_ptr<engine::LogCapture> log_;
    std::unique_ptr<engine::World> world_;
};

} // namespace testing_support
