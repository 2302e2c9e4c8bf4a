#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace Game::Character::Utils {

// Named stopwatches, listed by the camera modes' debug overlay.
class Profiler {
public:
    // Restarts the stopwatch of key (registering it the first time).
    static void Start(const std::string& key);
    // The key must have been started.
    static void Stop(const std::string& key);
    // One line per key, in the order the keys were first started.
    [[nodiscard]] static std::vector<std::string> GetResults();
    // Forgets every stopwatch.
    static void Clear();
};

} // namespace Game::Character::Utils
