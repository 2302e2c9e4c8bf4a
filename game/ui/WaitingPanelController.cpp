/*
 * Puts up a panel, lets two frame ends pass so that it can be drawn, then runs the callback, while
 * LateUpdate separately watches the frame count to hide it. Hiding does not check whether the
 * callback has run.
 */
#include "game/ui/WaitingPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

#include <utility>

WaitingPanelController* WaitingPanelController::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<WaitingPanelController>();
    }
    return instance.get();
}

void WaitingPanelController::Awake() {
    instance = this;
}

void WaitingPanelController::StartWaiting(std::function<void()> callback) {
    if (PanelWaiting) {
        PanelWaiting->SetActive(true);
    }
    // Started at frame 100, the panel goes down in the LateUpdate of frame 110; another start
    // before then moves the end on.
    timer = engine::Time::frameCount() + ShownFrames;
    StartRoutine(RunAfterDrawn(std::move(callback)));
}

engine::Routine WaitingPanelController::RunAfterDrawn(std::function<void()> callback) {
    co_await engine::WaitForEndOfFrame{};
    co_await engine::WaitForEndOfFrame{};
    if (callback) {
        callback();
    }
}

void WaitingPanelController::LateUpdate() {
    SwitchWaitingPanel();
}

void WaitingPanelController::SwitchWaitingPanel() {
    // Zero means that no hiding is pending.
    if (timer != 0 && engine::Time::frameCount() >= timer) {
        if (PanelWaiting) {
            PanelWaiting->SetActive(false);
        }
        timer = 0;
    }
}
