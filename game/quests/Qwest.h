#pragma once

#include <string>

namespace Game::GlobalComponent::Qwest {

// A side quest. For now what the hub's failing reads: its key, its title and its countdown.
class Qwest {
public:
    [[nodiscard]] bool IsTimeQwest() const { return TimerValue > 0.0f; }

    std::string Name;
    std::string QwestTitle;
    float TimerValue = 0.0f;
};

} // namespace Game::GlobalComponent::Qwest
