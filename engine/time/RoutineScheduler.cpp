/*
 * Drives coroutines through the frame, keeping for each started routine a stack of handles with
 * the innermost nested routine on top. Start and Run pass an entry to Advance, which resumes the
 * top, pushes a child it awaits and pops a finished one, until the top waits for something else.
 * Drop marks an entry finished and Sweep removes it later, so stopping routines during a pass does
 * not disturb the list being walked.
 */
#include "engine/time/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"

#include <exception>

namespace engine {

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // Held by pointer so the Entry stays put when the list grows; Advance keeps a reference to it
    // while the routine may start others.
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ptr<Component>(&owner);
    entry->ownerKey = &owner;
    // The handle must be read before the move below empties the routine.
    entry->stack.push_back(routine.handle());
    entry->root = std::move(routine);
    Entry* raw = entry.get();
    routines_.push_back(std::move(entry));
    ++owner.routineCount_;
    RoutineHandle handle{raw->id};
    // The routine may already be finished when Start returns; Stop with its handle then finds
    // nothing to do.
    Advance(*raw);
    return handle;
}

// Nested routines cost no extra frame: when A awaits B the stack becomes [A, B] and B starts at
// once, and when B ends it is popped and A resumes in the same loop.
void RoutineScheduler::Advance(Entry& entry) {
    entry.running = true;
    while (!entry.stack.empty() && !entry.finished) {
        Routine::Handle handle = entry.stack.back();
        handle.resume();
        if (entry.finished) {
            break; // stopped from inside
        }
        auto& promise = handle.promise();
        if (handle.done()) {
            // An error in a nested routine is logged and ends the whole entry; it is not rethrown
            // into the awaiting parent.
            if (promise.error) {
                try {
                    std::rethrow_exception(promise.error);
                } catch (const std::exception& e) {
                    Log::Exception(e.what());
                } catch (...) {
                    Log::Exception("Unknown exception in a routine");
                }
                entry.finished = true;
                break;
            }
            entry.stack.pop_back();
            continue; // the parent resumes after its await
        }
        if (promise.wait.kind == detail::WaitKind::Child) {
            // The wait stores the child without its promise type, so the typed handle is rebuilt
            // from the address.
            entry.stack.push_back(Routine::Handle::from_address(promise.wait.child.address()));
            continue;
        }
        break;
    }
    if (entry.stack.empty()) {
        entry.finished = true;
    }
    entry.running = false;
    if (entry.finished) {
        // For a routine stopped from inside, this is the second Drop: the first left the frames
        // alone, and with running now cleared this one frees them.
        Drop(entry);
    }
}

void RoutineScheduler::Drop(Entry& entry) {
    if (!entry.finished) {
        if (Component* owner = entry.owner.get()) {
            --owner->routineCount_;
        }
    }
    entry.finished = true;
    // A coroutine must not be destroyed while it executes, so a running entry keeps its frames
    // until Advance gets control back.
    if (!entry.running) {
        entry.stack.clear();
        entry.root = Routine(); // frees the frames, nested ones with them
    }
    needsSweep_ = true;
}

// Timed and conditional waits are checked in the NextFrame pass and need a later frame than the
// one they began in: a wait of 0 seconds begun in frame 10 resumes in frame 11 at the earliest.
bool RoutineScheduler::Ready(const detail::WaitSpec& wait, detail::WaitKind pass) const {
    using detail::WaitKind;
    switch (wait.kind) {
    case WaitKind::FixedUpdate:
        return pass == WaitKind::FixedUpdate && time_.fixedStepCount > wait.fixedStep;
    case WaitKind::EndOfFrame:
        return pass == WaitKind::EndOfFrame;
    case WaitKind::NextFrame:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame;
    case WaitKind::Seconds:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame &&
               time_.time >= wait.until;
    case WaitKind::RealSeconds:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame &&
               time_.unscaledTime >= wait.until;
    case WaitKind::Until:
        return pass == WaitKind::NextFrame && time_.frameCount > wait.frame && wait.ready &&
               wait.ready();
    case WaitKind::None:
        return pass == WaitKind::NextFrame;
    case WaitKind::Child:
        return false;
    }
    return false;
}

void RoutineScheduler::Run(detail::WaitKind pass) {
    // Routines started during the pass wait for the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = routines_[i].get();
        if (entry->finished || entry->running || entry->stack.empty()) {
            continue;
        }
        if (!entry->owner) {
            Drop(*entry);
            continue;
        }
        if (Ready(entry->stack.back().promise().wait, pass)) {
            Advance(*entry);
        }
    }
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
    for (auto& entry : routines_) {
        // The owner must match as well as the id. Ids start at 1, so a default handle matches
        // nothing.
        if (entry->id == handle.id && entry->ownerKey == &owner && !entry->finished) {
            Drop(*entry);
        }
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount_ == 0) {
        return;
    }
    for (auto& entry : routines_) {
        if (entry->ownerKey == &owner && !entry->finished) {
            Drop(*entry);
        }
    }
}

void RoutineScheduler::Sweep() {
    if (!needsSweep_) {
        return;
    }
    needsSweep_ = false;
    // A running entry stays even when finished, since Advance still holds a reference to it.
    std::erase_if(routines_,
                  [](const std::unique_ptr<Entry>& e) { return e->finished && !e->running; });
}

void RoutineScheduler::Clear() {
    for (auto& entry : routines_) {
        // Destroying a frame runs the destructors of its locals, which happens here while the
        // entries are still in the list.
        entry->root = Routine();
    }
    routines_.clear();
}

int RoutineScheduler::RunningCount() const {
    int count = 0;
    for (const auto& entry : routines_) {
        count += entry->finished ? 0 : 1;
    }
    return count;
}

} // namespace engine
