#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace touch_testing {

// An 800 x 600 screen with an event system and an overlay canvas; the registry in touch
// mode, as on a device.
class TouchFixture : public testing_support::SceneFixture {
protected:
    TouchFixture() {
        engine::Screen::SetResolution(800, 600);
        engine::CrossPlatformInputManager::SwitchActiveInputMethod(
            engine::CrossPlatformInputManager::ActiveInputMethod::Touch);
        Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvas = Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
    }

    // A rectangle anchored and pivoted at `corner` of its parent (the canvas when null),
    // `offset` from it; with a raycast-target image when `touchable`.
    engine::GameObject* Rect(const std::string& name, engine::GameObject* parent,
                             engine::Vector2 corner, engine::Vector2 offset, engine::Vector2 size,
                             bool touchable = true) {
        engine::GameObject* object = Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent((parent != nullptr ? parent : canvas)->transform(), false);
        rect->SetAnchorMin(corner);
        rect->SetAnchorMax(corner);
        rect->SetPivot(corner);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(offset);
        if (touchable) {
            object->AddComponent<engine::ui::Image>();
        }
        return object;
    }

    // The screen position of an object.
    static engine::Vector2 At(const engine::GameObject* object) {
        const engine::Vector3 p = object->transform()->position();
        return {p.x, p.y};
    }

    static float AxisValue(const char* name) {
        return engine::CrossPlatformInputManager::GetAxis(name);
    }

    engine::GameObject* canvas = nullptr;
};

} // namespace touch_testing
