#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Tallies of work a steady frame should not repeat, and the time spent inside the physics
// and navigation libraries, for benchmarks to read. Counting is a plain increment on the
// main thread; the library timers only read the clock while `timeLibraries` is set.
struct EngineStats {
    // Looks-ups keyed by a name: animator parameters, virtual axes and buttons, input
    // settings, tags, layers, resources and Find.
    static inline std::uint64_t nameLookups = 0;
    // Rectangles of UI elements worked out again from their parents.
    static inline std::uint64_t rectRecomputes = 0;
    // UI elements the frame's sweeps looked at (to take back moves made through the plain
    // transform and follow changed parents).
    static inline std::uint64_t rectSyncs = 0;

    static inline bool timeLibraries = false;
    static inline double physicsLibrarySeconds = 0.0;
    static inline double crowdLibrarySeconds = 0.0;

    static void CountNameLookup() { ++nameLookups; }

    // Adds the time of one library call to `total` while timing is on.
    class LibraryTimer {
    public:
        explicit LibraryTimer(double& total) : total_(timeLibraries ? &total : nullptr) {
            if (total_ != nullptr) {
                start_ = std::chrono::steady_clock::now();
            }
        }
        ~LibraryTimer() {
            if (total_ != nullptr) {
                *total_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_)
                               .count();
            }
        }
        LibraryTimer(const LibraryTimer&) = delete;
        LibraryTimer& operator=(const LibraryTimer&) = delete;

    private:
        double* total_;
        std::chrono::steady_clock::time_point start_;
    };
};

} // namespace engine
