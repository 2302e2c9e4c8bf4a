#pragma once

#include "game/quests/UpdateWaiter.h"

#include <vector>

// The per-frame list of task waiters, run by the quest hub once a frame. Removals wait until
// the end of the walk, so a waiter may remove itself while it runs.
class Updater {
public:
    // Nothing when it is already listed.
    static void AddWaiting(UpdateWaiter* waiter);
    // Queues a listed waiter for removal after the next walk.
    static void RemoveWaiting(UpdateWaiter* waiter);
    // Nothing while no waiter is listed (queued removals wait); otherwise every waiter runs
    // in list order, then the queued ones leave.
    static void Update();
    // Forgets every waiter (the hub's scene ends).
    static void Clear();

    [[nodiscard]] static const std::vector<UpdateWaiter*>& Waitings() { return allWaitings; }

private:
    static inline std::vector<UpdateWaiter*> allWaitings;
    static inline std::vector<UpdateWaiter*> forDelete;
};
