#pragma once

#include "engine/core/Ptr.h"
#include "game/flow/PerformanceTest.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// Creates InstantiateObjectsCount copies of random templates at random points over the test,
// keeping at most MaxObjectOnScene; each failed creation costs 10 points of Result.
class InstantiateTest : public PerformanceTest {
public:
    static constexpr float FailurePenalty = 10.0f;

    void Init() override;
    void EndTesting() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    std::vector<engine::Ptr<engine::GameObject>> InstantiateObjects;
    std::vector<engine::Ptr<engine::Transform>> InstantiatePoints;
    int MaxObjectOnScene = 50;
    float InstantiateObjectsCount = 100.0f;
    float timer = 0.0f;
    std::vector<engine::Ptr<engine::GameObject>> ObjectsInScene;
    float Counter = 1.0f;
    int count = 0;

private:
    void CreateOne();

    bool running = false;
};
