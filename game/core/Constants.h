#pragma once

#include "engine/core/Reflection.h"

#include <string>

// Names shared by the scene flow. A `Scenes` member name is the name of the scene it loads.
class Constants {
public:
    // CameraDemo: the device test's bonus game.
    enum class Scenes { Menu = 0, Game = 1, PerformanceDetecting = 2, CameraDemo = 3 };
    enum class MenuState { None = 0, Levels = 1 };

    friend void Reflect(engine::TypeBuilder<Scenes>& type) {
        type.Name("Constants+Scenes")
            .Value("Menu", Scenes::Menu)
            .Value("Game", Scenes::Game)
            .Value("PerformanceDetecting", Scenes::PerformanceDetecting)
            .Value("CameraDemo", Scenes::CameraDemo);
    }
    friend void Reflect(engine::TypeBuilder<MenuState>& type) {
        type.Name("Constants+MenuState")
            .Value("None", MenuState::None)
            .Value("Levels", MenuState::Levels);
    }
};
