/*
 * Times code with named stopwatches held in one list shared by the whole process. Start creates or
 * restarts an entry, Stop freezes its time, and GetResults formats the list without stopping
 * anything.
 */
#include "game/camera/Profiler.h"

#include <stdexcept>
#include <utility>

namespace Game::Character::Utils {

namespace {

using Clock = std::chrono::steady_clock;

struct Stopwatch {
    Clock::duration elapsed{};
    Clock::time_point started{};
    bool running = false;
};

// A vector keeps the order of first starts, which a sorted map would not. Adding an entry can move
// the others, so a pointer from Find holds only until the next emplace_back or Clear.
std::vector<std::pair<std::string, Stopwatch>>& Segments() {
    static std::vector<std::pair<std::string, Stopwatch>> segments;
    return segments;
}

Stopwatch* Find(const std::string& key) {
    for (auto& [name, watch] : Segments()) {
        if (name == key) {
            return &watch;
        }
    }
    return nullptr;
}

} // namespace

void Profiler::Start(const std::string& key) {
    Stopwatch* watch = Find(key);
    if (watch == nullptr) {
        watch = &Segments().emplace_back(key, Stopwatch{}).second;
    }
    watch->elapsed = {};
    watch->started = Clock::now();
    watch->running = true;
}

void Profiler::Stop(const std::string& key) {
    Stopwatch* watch = Find(key);
    if (watch == nullptr) {
        throw std::out_of_range("The given key '" + key + "' was not present in the dictionary.");
    }
    // A second Stop changes nothing, so the time measured first stays.
    if (watch->running) {
        watch->elapsed += Clock::now() - watch->started;
        watch->running = false;
    }
}

std::vector<std::string> Profiler::GetResults() {
    std::vector<std::string> lines;
    for (const auto& [key, watch] : Segments()) {
        Clock::duration elapsed = watch.elapsed;
        // A running watch is reported with its time so far, added to a local copy.
        if (watch.running) {
            elapsed += Clock::now() - watch.started;
        }
        // Both figures are the full time cut to whole units: 1500 µs prints as 1 [ms] | 1500 [us].
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
        lines.push_back(key + " " + std::to_string(ms) + " [ms] | " + std::to_string(us) + " [us]");
    }
    return lines;
}

void Profiler::Clear() {
    Segments().clear();
}

} // namespace Game::Character::Utils
