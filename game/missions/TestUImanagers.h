#pragma once

#include "engine/gui/GuiBehaviour.h"

// A debug button over the game: "Test UI" shows the tutorial's stick-aim state through the
// scene's TrainingUIManager.
class TestUImanagers : public engine::GuiBehaviour {
public:
    void OnGUI() override;
};
