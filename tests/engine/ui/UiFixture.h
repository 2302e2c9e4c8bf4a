#pragma once

#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace ui_testing {

// An 800 x 600 screen with an event system and an overlay canvas that takes raycasts.
class UiFixture : public testing_support::SceneFixture {
protected:
    UiFixture() {
        engine::Screen::SetResolution(800, 600);
        Create("EventSystem")->AddComponent<engine::EventSystem>();
        canvasObject = Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    }

    // A centred element of the given size at an offset from its parent's centre.
    engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                    engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject* object = Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(parent != nullptr ? parent : canvasObject->transform(), false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    engine::ui::Image* MakeImage(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 position, engine::Vector2 size) {
        return MakeRect(name, parent, position, size)
            ->gameObject()
            ->AddComponent<engine::ui::Image>();
    }

    // A finger pressed and lifted at a point: down and up arrive in two frames.
    void Tap(engine::Vector2 point, int finger = 0) {
        engine::InputFeed::Tap(finger, point);
        Step(2);
    }

    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace ui_testing
