/*
 * Runs one tapping screen that is reused for each showing. Taps raise the slider and FixedUpdate
 * lowers it, while CheckValue watches the level, asks for each ad once per showing and schedules
 * Close, which hands control to the stored action. The flags isAd and isGet belong to one showing,
 * and the counter shows lets Close notice that the action has begun another.
 */
#include "game/services/CheckTouch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/Slider.h"
#include "game/services/AndroidTool.h"

engine::Ptr<CheckTouch> CheckTouch::_instance;

void CheckTouch::RegisterMethods(engine::MethodTable& table) {
    table.Add("TouchCheck", &CheckTouch::TouchCheck);
    table.Add("CheckValue", &CheckTouch::CheckValue);
    table.Add("Close", &CheckTouch::Close);
}

void CheckTouch::Show(std::function<void()> action) {
    if (!_instance) {
        engine::GameObject* object = nullptr;
        if (const engine::GameObject* original =
                engine::World::Current().GetTemplate(TemplatePath)) {
            object = engine::Instantiate(original);
        } else {
            // Without its slider the screen only closes when told to.
            engine::Log::Error(std::string("CheckTouch: no template ") + TemplatePath);
            object = engine::GameObject::Create("ChestTouch");
        }
        engine::Object::DontDestroyOnLoad(object);
        _instance = object->GetComponent<CheckTouch>();
        // A template that already carries the component keeps it with its slider; the bare
        // fallback object gets one without a slider.
        if (!_instance) {
            _instance = object->AddComponent<CheckTouch>();
        }
    }
    CheckTouch& screen = *_instance;
    // A close still pending from the last screen would end this one untapped.
    screen.CancelInvoke("Close");
    ++screen.shows;
    screen.action = std::move(action);
    screen.isGet = false;
    screen.isAd = false;
    if (screen.slider) {
        // Set without notifying, so the reset does not run CheckValue.
        screen.slider->SetValueWithoutNotify(0.0f);
    }
    screen.gameObject()->SetActive(true);
}

void CheckTouch::TouchCheck() {
    if (slider) {
        // One tap adds 0.1 and each fixed step takes 0.005, so 20 steps undo a tap.
        slider->SetValue(slider->value() + TapStep);
    }
}

void CheckTouch::FixedUpdate() {
    if (slider) {
        slider->SetValue(slider->value() - DrainPerStep);
    }
}

void CheckTouch::CheckValue() {
    if (!slider) {
        return;
    }
    const float value = slider->value();
    if (value >= AdLevel && !isAd) {
        isAd = true;
        if (!AndroidTool::single().ShieldAddress) {
            AndroidTool::single().ChaPing(1.0f);
        }
    }
    // Tested apart from the first level, so a jump from 0.1 to 0.6 takes both steps in one call.
    // The close is scheduled whether or not a video was asked for, and does not wait for its
    // answer.
    if (value >= GetLevel && !isGet) {
        isGet = true;
        if (!AndroidTool::single().ShieldAddress) {
            AndroidTool::single().CallAdEvent(AndroidToolEnum::None, [] {});
        }
        Invoke("Close", CloseDelay);
    }
}

void CheckTouch::Close() {
    // A direct call also drops the scheduled one, which would otherwise close a later showing.
    CancelInvoke("Close");
    // Taken first: the action may show the screen again with a new one.
    const int shown = shows;
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) {
        run();
    }
    // Unless the action showed it again, for another action.
    if (shows == shown) {
        gameObject()->SetActive(false);
    }
}

bool CheckTouch::Shown() const {
    return gameObject()->activeInHierarchy();
}

void CheckTouch::Start() {
    _instance = this;
}
