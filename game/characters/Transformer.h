#pragma once

#include "engine/core/Component.h"

enum class TransformerForm { Robot = 0, Car = 1 };

// Turns a robot into its own vehicle and back. For now the state others read: the current
// form, whether a change of form is running and whether it was set up.
class Transformer : public engine::Component {
public:
    TransformerForm currentForm = TransformerForm::Robot;
    bool transformating = false;
    bool inited = false;

    // Back to the robot at once; the change of form itself comes with the transformation.
    void ResetToRobotForm() {
        currentForm = TransformerForm::Robot;
        transformating = false;
    }

    // Set up in that form, once until DeInit; the models, collider and button come with the
    // transformation.
    void Init(TransformerForm form);
    // Undoes Init: no change of form runs any more.
    void DeInit();
};
