#pragma once

#include "engine/core/Component.h"

enum class TransformerForm { Robot = 0, Car = 1 };

// Turns a robot into its own vehicle and back. For now the state others read: the current
// form and whether a change of form is running.
class Transformer : public engine::Component {
public:
    TransformerForm currentForm = TransformerForm::Robot;
    bool transformating = false;

    // Back to the robot at once; the change of form itself comes with the transformation.
    void ResetToRobotForm() {
        currentForm = TransformerForm::Robot;
        transformating = false;
    }
};
