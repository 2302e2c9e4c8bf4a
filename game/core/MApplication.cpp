/*
 * Each static accessor reaches the one object through instance(), which asks the current world for
 * it, so even a plain read of the level can be the use that creates it.
 */
#include "game/core/MApplication.h"

#include "engine/render/Screen.h"
#include "engine/scene/World.h"

MApplication::MApplication() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

MApplication& MApplication::instance() {
    return engine::World::Current().Service<MApplication>();
}

int MApplication::CurrentLevel() {
    return instance().currentLevel_;
}

void MApplication::SetCurrentLevel(int level) {
    instance().currentLevel_ = level;
}

Constants::MenuState MApplication::MenuState() {
    return instance().menuState_;
}

void MApplication::SetMenuState(Constants::MenuState state) {
    instance().menuState_ = state;
}
