#pragma once

#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
struct TimeState;

// The routines started on components, each resumed at the point of the frame its wait names.
// Owned by the world, which runs each pass at its place in the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; the owner must be live and active.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(Component& owner, RoutineHandle handle);
    void StopAll(Component& owner);

    // Resumes every routine whose wait is over at this pass of the frame.
    void Run(detail::WaitKind pass);
    // Frees the finished routines; called once a frame, outside every pass.
    void Sweep();
    // Frees every routine without resuming it (the world is going away).
    void Clear();

    [[nodiscard]] int RunningCount() const;

private:
    struct Entry {
        std::uint64_t id = 0;
        Ptr<Component> owner;
        const Component* ownerKey = nullptr;
        Routine root;
        std::vector<Routine::Handle> stack;
        bool running = false;
        bool finished = false;
    };

    void Advance(Entry& entry);
    [[nodiscard]] bool Ready(const detail::WaitSpec& wait, detail::WaitKind pass) const;
    void Drop(Entry& entry);

    const TimeState& time_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::uint64_t nextId_ = 1;
    bool needsSweep_ = false;
};

} // namespace engine
