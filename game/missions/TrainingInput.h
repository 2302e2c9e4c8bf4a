#pragma once

#include "game/missions/TrainingBase.h"

#include <vector>

namespace Game::GlobalComponent::Training {

// A hint the player ends by using the controls it names, each for its hold time; the game
// runs meanwhile.
class TrainingInput : public TrainingBase {
public:
    struct TestAxis {
        std::string AxisName;
        float HoldTime = 1.0f;
        bool CanBeNegative = false;
        bool IsButton = false;
        float CurrentHoldTime = 0.0f;
        bool TestComplete = false;
    };

    void Update() override;

    [[nodiscard]] std::string GetContinueMessage() const override;
    void StartTraining() override {}
    void EndTraining() override;
    void ClickOnPanel() override {}

    std::vector<TestAxis> TestableAxis;
};

} // namespace Game::GlobalComponent::Training
