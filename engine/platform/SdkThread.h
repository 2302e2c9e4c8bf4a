#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// The thread on which the desktop stand-ins of the platform SDKs (the Android activity, the
// ad SDK) answer, as the real ones answer from threads of their own. Answers are scheduled
// in seconds of the world's unscaled time and released at a frame start; that frame start
// waits until the thread has run them, so a headless run stays deterministic while every
// answer still comes from another thread.
class SdkThread {
public:
    SdkThread() = default;
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    [[nodiscard]] static SdkThread& Instance();

    // Main thread: runs `job` on this thread at the first frame start at least `delay`
    // seconds (unscaled) from now.
    void Schedule(double delay, std::function<void()> job);
    // Any thread: runs `job` on this thread as soon as it can.
    void Post(std::function<void()> job);
    // Blocks until every posted job has run.
    void WaitIdle();
    // Main thread, at a frame start: posts the due jobs and waits for them.
    void FrameStart(double now);
    // Drops the scheduled jobs that have not been posted yet.
    void Reset();

    [[nodiscard]] std::thread::id id() const { return thread_.get_id(); }

private:
    struct Scheduled {
        double due = 0.0;
        std::uint64_t order = 0;
        std::function<void()> job;
    };

    void Run();

    std::vector<Scheduled> scheduled_; // main thread only
    std::uint64_t nextOrder_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace engine
