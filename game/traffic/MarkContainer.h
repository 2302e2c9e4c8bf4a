#pragma once

#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "game/traffic/UIMarkViewBase.h"

namespace Game::GlobalComponent {

struct MarkDetails;

// A mark's view, its target and its settings.
class MarkContainer {
public:
    MarkContainer() = default;
    // The view takes the details' sprite, colour and scale; their hide distance becomes
    // MinDistanceView.
    MarkContainer(UIMarkViewBase* view, engine::Transform* target, const MarkDetails& details);

    [[nodiscard]] engine::Transform* Target() const { return target.get(); }
    void SetTarget(engine::Transform* value) { target = value; }
    // Forgets the target and destroys the view's object.
    void FreeResources();

    engine::Ptr<UIMarkViewBase> mark;
    engine::Ptr<engine::Transform> target;
    // Metres from the target within which the mark hides (none at 0 or less).
    float MinDistanceView = 3.0f;
    engine::Vector3 offset;
};

} // namespace Game::GlobalComponent
