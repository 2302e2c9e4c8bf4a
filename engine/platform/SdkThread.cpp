/*
 * Jobs scheduled by time wait in a main-thread list until FrameStart moves the due ones into the
 * mutex-guarded queue, where a single worker thread runs them in order. FrameStart then blocks
 * until that queue is drained. Post skips the timed list and starts the worker on first use.
 */
#include "engine/platform/SdkThread.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

namespace engine {

SdkThread::~SdkThread() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so Run cannot test its predicate and then miss the wake-up. Jobs
        // still queued are run before the join returns.
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

SdkThread& SdkThread::Instance() {
    static SdkThread instance;
    return instance;
}

void SdkThread::Schedule(double delay, std::function<void()> job) {
    World* world = World::TryCurrent();
    // With no current world the clock counts as 0, so the due time is just the delay.
    const double now = world != nullptr ? world->time().unscaledTime : 0.0;
    scheduled_.push_back({now + std::max(0.0, delay), nextOrder_++, std::move(job)});
}

void SdkThread::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { Run(); });
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SdkThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    // A running job has already left jobs_, so busy_ is checked too. A job must not call this: it
    // would wait for itself.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SdkThread::FrameStart(double now) {
    if (scheduled_.empty()) {
        return;
    }
    std::vector<Scheduled> due;
    // Due jobs go to the back: at now = 2, dues 1.5, 3, 2 leave 3 scheduled and release 1.5 and 2.
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [now](const Scheduled& s) { return s.due > now + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
    scheduled_.erase(split, scheduled_.end());
    if (due.empty()) {
        return;
    }
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Scheduled& entry : due) {
        Post(std::move(entry.job));
    }
    WaitIdle();
}

void SdkThread::Reset() {
    scheduled_.clear();
}

void SdkThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            return; // stopping
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so it may call Post itself.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            // An SDK callback that throws must not take the thread down.
            Log::Exception(error.what());
        }
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) {
            idle_.notify_all();
        }
    }
}

} // namespace engine
