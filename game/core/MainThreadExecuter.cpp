/*
 * Moves callbacks from any thread into a locked queue and drains it from Update. The atomic
 * instance pointer is how posting threads find the queue: Awake sets it and OnDestroy withdraws
 * it.
 */
#include "game/core/MainThreadExecuter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>
#include <utility>

std::atomic<MainThreadExecuter*> MainThreadExecuter::instance{nullptr};

MainThreadExecuter* MainThreadExecuter::CreateInstance() {
    if (MainThreadExecuter* existing = Instance()) {
        return existing;
    }
    engine::GameObject::Create("MainThreadExecuter")->AddComponent<MainThreadExecuter>();
    // The component registers itself in Awake, so the result is read back from the shared pointer.
    return Instance();
}

void MainThreadExecuter::Run(Runnable runnable) {
    if (!runnable) {
        return;
    }
    std::lock_guard lock(runnablesLock);
    runnables.push_back(std::move(runnable));
}

void MainThreadExecuter::Awake() {
    if (instance.load() != nullptr) {
        Destroy(gameObject());
        return;
    }
    DontDestroyOnLoad(gameObject());
    {
        std::lock_guard lock(runnablesLock);
        runnables.clear();
    }
    // Published only after the queue is cleared, so a callback posted through Instance() cannot be
    // wiped by that clear.
    instance.store(this);
}

void MainThreadExecuter::Update() {
    // With 12 callbacks waiting and a limit of 5, three frames run 5, 5 and 2.
    for (int i = 0; i < RunsPerFrame; ++i) {
        Runnable next;
        {
            std::lock_guard lock(runnablesLock);
            if (runnables.empty()) {
                return;
            }
            next = std::move(runnables.front());
            runnables.pop_front();
        }
        // The callback runs outside the lock, so it may post again. A failing one is lost
        // (running it twice could pay a reward twice) and ends this frame's run.
        try {
            next();
        } catch (const std::exception& e) {
            engine::Log::Exception(std::string("MainThreadExecuter: ") + e.what());
            return;
        } catch (...) {
            engine::Log::Exception("MainThreadExecuter: unknown exception");
            return;
        }
    }
}

void MainThreadExecuter::OnDestroy() {
    MainThreadExecuter* self = this;
    // Clears the pointer only if it still names this object; a duplicate being destroyed must
    // leave the real instance registered.
    instance.compare_exchange_strong(self, nullptr);
}
