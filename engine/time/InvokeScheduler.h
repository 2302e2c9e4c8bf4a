#pragma once

#include "engine/core/Ptr.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
struct TimeState;

// Delayed and repeated calls of methods registered by name, in game time. Owned by the world,
// which runs the due calls once a frame.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const TimeState& time);
    InvokeScheduler(const InvokeScheduler&) = delete;
    InvokeScheduler& operator=(const InvokeScheduler&) = delete;

    void Add(Component& target, std::string_view method, float delay, float repeatRate,
             bool repeating);
    // Calls every due method; a repeating call due several times runs that often.
    void Run();
    // Cancels the target's calls of one method, or all of them.
    void Cancel(const Component& target, std::optional<std::string_view> method);
    [[nodiscard]] bool IsInvoking(const Component& target,
                                  std::optional<std::string_view> method) const;
    // Frees cancelled calls; called once a frame, outside `Run`.
    void Sweep();

private:
    struct Entry {
        Ptr<Component> target;
        const Component* targetKey = nullptr;
        std::string method;
        double time = 0.0;
        float rate = 0.0f;
        bool repeating = false;
        bool cancelled = false;
    };

    const TimeState& time_;
    std::vector<Entry> invokes_;
    bool needsSweep_ = false;
};

} // namespace engine
