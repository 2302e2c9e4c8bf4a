/*
 * Keeps a flat list of pending calls, each with a method name, a due time and the component to
 * call it on. Run walks the list and makes the due calls, while Cancel only marks entries, so a
 * called method may add or cancel calls without shifting the entries being walked. Marked entries
 * leave the list at the end of Run or in Sweep.
 */
#include "engine/time/InvokeScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

InvokeScheduler::InvokeScheduler(const TimeState& time) : time_(time) {}

void InvokeScheduler::Add(Component& target, std::string_view method, float delay, float repeatRate,
                          bool repeating) {
    // A rate of exactly 0 passes and becomes a single call below. A tiny positive rate is refused
    // because Run catches up by adding the rate, which would take a vast number of turns.
    if (repeating && repeatRate <= 0.00001f && repeatRate != 0.0f) {
        Log::Error("Invoke repeat rate has to be larger than 0.00001F");
        return;
    }
    Entry entry;
    entry.target = Ptr<Component>(&target);
    entry.targetKey = &target;
    entry.method = std::string(method);
    entry.time = Time::timeAsDouble() + std::max(0.0f, delay);
    entry.rate = repeatRate;
    entry.repeating = repeating && repeatRate > 0.0f;
    invokes_.push_back(std::move(entry));
    ++target.invokeCount_;
}

void InvokeScheduler::Run() {
    // Calls added by a called method land past this count and wait for the next Run.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Index access each time: a call may add invokes and move the list.
        while (!invokes_[i].cancelled && invokes_[i].time <= time_.time) {
            Component* target = invokes_[i].target.get();
            if (target == nullptr) {
                invokes_[i].cancelled = true;
                break;
            }
            // Copied because the call may grow the list and move the entry's own string.
            std::string method = invokes_[i].method;
            if (invokes_[i].repeating) {
                // Steps from the due time, not from now, so missed repeats are made up: due at 1.0
                // with rate 0.5 and the clock at 2.2, it runs for 1.0, 1.5 and 2.0, then waits for
                // 2.5.
                invokes_[i].time += invokes_[i].rate;
            } else {
                // Marked before the call, so inside the method IsInvoking no longer counts this
                // entry and the method can add itself again.
                invokes_[i].cancelled = true;
                --target->invokeCount_;
            }
            bool called = false;
            detail::Guarded([&] { called = target->CallMethod(method); });
            if (!called && target->Type().methods.Find(method) == nullptr) {
                Log::Error("Trying to Invoke method: " + target->Type().name + "." + method +
                           " couldn't be called.");
            }
        }
    }
    std::erase_if(invokes_, [](const Entry& e) { return e.cancelled; });
}

void InvokeScheduler::Cancel(const Component& target, std::optional<std::string_view> method) {
    if (target.invokeCount_ == 0) {
        return;
    }
    for (auto& entry : invokes_) {
        if (!entry.cancelled && entry.targetKey == &target &&
            (!method || entry.method == *method)) {
            entry.cancelled = true;
            --const_cast<Component&>(target).invokeCount_;
            needsSweep_ = true;
        }
    }
}

bool InvokeScheduler::IsInvoking(const Component& target,
                                 std::optional<std::string_view> method) const {
    if (target.invokeCount_ == 0) {
        return false;
    }
    for (const auto& entry : invokes_) {
        if (!entry.cancelled && entry.targetKey == &target && entry.target &&
            (!method || entry.method == *method)) {
            return true;
        }
    }
    return false;
}

void InvokeScheduler::Sweep() {
    if (!needsSweep_) {
        return;
    }
    needsSweep_ = false;
    // Entries whose target is gone go too, but only after a Cancel has set the flag; otherwise Run
    // drops them when they fall due.
    std::erase_if(invokes_, [](const Entry& e) { return e.cancelled || !e.target; });
}

} // namespace engine
