/*
 * Steps of MissionManager's state machine; TimedTransition is the wait between them.
 */
#pragma once

namespace Game::Mission {

enum class MissionState {
    Inactive = 0,
    TimedTransition = 1,
    StartUp = 2,
    Preplay = 3,
    Playing = 4,
    End = 5
};

} // namespace Game::Mission
