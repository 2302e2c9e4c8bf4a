/*
 * Loads the engine with object creation and lowers the score for each creation that fails. Init
 * works out how many copies a physics step needs, FixedUpdate makes them through CreateOne, and
 * EndTesting reports once the wanted number of attempts is reached.
 */
#include "game/flow/InstantiateTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <exception>
#include <string>

void InstantiateTest::Init() {
    IsEnd = false;
    timer = DetectingTime / InstantiateObjectsCount;
    Counter = 1.0f;
    count = 0;
    const float step = engine::Time::fixedDeltaTime();
    if (timer < step) {
        // An interval shorter than a step means several copies per step: 0.01 s against a 0.02 s
        // step gives 2. A fraction is cut off in the loop.
        Counter = step / timer;
    }
    running = true;
}

void InstantiateTest::FixedUpdate() {
    // Nothing is made before the test is started.
    if (!running || IsEnd) {
        return;
    }
    if (timer <= 0.0f) {
        for (int i = 0; i < static_cast<int>(Counter); ++i) {
            CreateOne();
        }
    }
    timer -= engine::Time::fixedDeltaTime();
    // Checked after the whole batch, so the count may pass the target: 99 plus a batch of 2 ends
    // at 101.
    if (static_cast<float>(count) >= InstantiateObjectsCount) {
        EndTesting();
    }
}

void InstantiateTest::CreateOne() {
    try {
        if (InstantiateObjects.empty() || InstantiatePoints.empty()) {
            throw std::runtime_error("InstantiateTest: no template or no point");
        }
        // Relies on Range leaving out its upper bound; the size itself would be past the end.
        const auto& original = InstantiateObjects[engine::Random::Range(
            0, static_cast<int>(InstantiateObjects.size()))];
        const auto& point =
            InstantiatePoints[engine::Random::Range(0, static_cast<int>(InstantiatePoints.size()))];
        if (!original || !point) {
            throw std::runtime_error("InstantiateTest: a template or a point is gone");
        }
        engine::GameObject* copy =
            engine::World::Current().Instantiate(*original, point->position(), point->rotation());
        copy->SetName(std::to_string(count));
        ObjectsInScene.emplace_back(copy);
        if (static_cast<int>(ObjectsInScene.size()) > MaxObjectOnScene) {
            // The front is the oldest copy. It may have been destroyed elsewhere, in which case
            // just its entry goes.
            if (ObjectsInScene.front()) {
                Destroy(ObjectsInScene.front().get());
            }
            ObjectsInScene.erase(ObjectsInScene.begin());
        }
    } catch (const std::exception&) {
        Result -= FailurePenalty;
    }
    // Failed attempts count too, so the test ends even when no copy can be made.
    ++count;
}

void InstantiateTest::EndTesting() {
    // Cleared before the listeners run, so one that calls Init again is not switched off
    // afterwards.
    running = false;
    CallEndTestingEvent(Result, this);
}

void InstantiateTest::OnDestroy() {
    running = false;
}
