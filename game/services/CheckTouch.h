#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <functional>

// The tap screen shown between scenes: runs the action it was given when it closes. For now
// only showing and closing; the tapping slider comes with the ad services.
class CheckTouch : public engine::Component {
public:
    // Made once (kept across scene loads); stores `action`, resets the steps and shows it.
    static void Show(std::function<void()> action);
    // Runs the action when set, then hides the screen.
    void Close();

    [[nodiscard]] static CheckTouch* Instance() { return _instance.get(); }
    [[nodiscard]] bool Shown() const;

    void Start() override;

    std::function<void()> action;
    bool isGet = false;
    bool isAd = false;
    int touchID = -1;

private:
    static engine::Ptr<CheckTouch> _instance;
};
