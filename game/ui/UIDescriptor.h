#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine {
class RectTransform;
class Transform;
} // namespace engine
namespace engine::ui {
class Text;
}

// The pop-up description beside a HUD element (a power-up's timer): placed on the element's
// side towards the screen's middle, hidden after a while of real time.
class UIDescriptor : public engine::Component {
public:
    [[nodiscard]] static UIDescriptor* Instance() { return instance.get(); }

    void Awake() override;
    void OnDisable() override;

    void ShowInfo(engine::RectTransform* target, const std::string& description, float showedTime);
    // Hides the container, stops the pending hide and goes back to its own parent, so that it
    // does not die with the element it described.
    void HideInfo();

    engine::Ptr<engine::RectTransform> Container;
    engine::Ptr<engine::ui::Text> DescriptionText;

private:
    engine::Routine HideAfter(float seconds);

    engine::Ptr<engine::RectTransform> myRectTransform;
    engine::Ptr<engine::Transform> ownParent;
    engine::RoutineHandle pendingHide;
    static inline engine::Ptr<UIDescriptor> instance;
};
