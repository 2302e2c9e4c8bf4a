/*
 * Calls the listed waiters through raw pointers it does not own, so a waiter must outlive its
 * entry.
 */
#include "game/quests/Updater.h"

#include <algorithm>

void Updater::AddWaiting(UpdateWaiter* waiter) {
    if (std::find(allWaitings.begin(), allWaitings.end(), waiter) == allWaitings.end()) {
        allWaitings.push_back(waiter);
    }
}

void Updater::RemoveWaiting(UpdateWaiter* waiter) {
    if (std::find(allWaitings.begin(), allWaitings.end(), waiter) != allWaitings.end()) {
        // Stays listed until the end of a walk, so it may still run once more.
        forDelete.push_back(waiter);
    }
}

void Updater::Update() {
    if (allWaitings.empty()) {
        return;
    }
    // By index: a waiter may add another while it runs.
    for (std::size_t i = 0; i < allWaitings.size(); ++i) {
        // A waiter added during the walk lands at the end and runs in this same walk.
        allWaitings[i]->UpdateWaiting();
    }
    for (UpdateWaiter* gone : forDelete) {
        std::erase(allWaitings, gone);
    }
    forDelete.clear();
}

void Updater::Clear() {
    allWaitings.clear();
    forDelete.clear();
}
