#pragma once

#include "engine/core/Component.h"

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

// Callbacks posted from any thread (the ad SDK's own threads) and run on the main thread,
// at most `RunsPerFrame` a frame, in posting order. Survives scene loads; a second copy
// destroys itself.
class MainThreadExecuter : public engine::Component {
public:
    using Runnable = std::function<void()>;

    MainThreadExecuter() = default;
    MainThreadExecuter(const MainThreadExecuter& other)
        : Component(other), RunsPerFrame(other.RunsPerFrame) {}

    // The queue object, or null when none exists. Safe to read from any thread.
    [[nodiscard]] static MainThreadExecuter* Instance() { return instance.load(); }
    // Start-up places the queue before any SDK can post: makes the persistent object when
    // there is none yet and returns the instance.
    static MainThreadExecuter* CreateInstance();

    // Callable from any thread.
    void Run(Runnable runnable);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    int RunsPerFrame = 5;

private:
    static std::atomic<MainThreadExecuter*> instance;

    std::mutex runnablesLock;
    std::deque<Runnable> runnables;
};
