#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <functional>

namespace engine::ui {
class Slider;
}

// The tapping screen shown between scenes: taps fill a slider that drains by itself; the
// first time it reaches 0.2 an interstitial is asked for, at 0.6 a rewarded video, and a
// second later the screen closes and runs the action it was given.
class CheckTouch : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Prefab/UIPrefab/ChestTouch";
    static constexpr float TapStep = 0.1f;
    static constexpr float DrainPerStep = 0.005f;
    static constexpr float AdLevel = 0.2f;
    static constexpr float GetLevel = 0.6f;
    static constexpr float CloseDelay = 1.0f;

    // Made once from the template (kept across scene loads); stores `action`, restarts the
    // slider and the steps and shows it.
    static void Show(std::function<void()> action);
    // The tap button.
    void TouchCheck();
    // On every change of the slider.
    void CheckValue();
    // Runs the action when set, then hides the screen.
    void Close();

    [[nodiscard]] static CheckTouch* Instance() { return _instance.get(); }
    [[nodiscard]] bool Shown() const;

    void Start() override;
    void FixedUpdate() override;

    static void RegisterMethods(engine::MethodTable& table);

    engine::Ptr<engine::ui::Slider> slider;
    std::function<void()> action;
    bool isGet = false;
    bool isAd = false;
    int touchID = -1;

private:
    int shows = 0;

    static engine::Ptr<CheckTouch> _instance;
};
