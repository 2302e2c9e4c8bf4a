/*
 * Ties a mark's view to the target it follows: construction styles the view at once, and
 * FreeResources lets go of the target and destroys the view's whole object.
 */
#include "game/traffic/MarkContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/traffic/MarkDetails.h"
#include "game/traffic/UIMarkViewBase.h"

namespace Game::GlobalComponent {

MarkContainer::MarkContainer(UIMarkViewBase* view, engine::Transform* target,
                             const MarkDetails& details)
    : mark(view), target(target), MinDistanceView(details.hideDistance),
      offset(details.offset.x, details.offset.y, 0.0f) {
    // Without a view the container still keeps the target, offset and hide distance.
    if (view != nullptr) {
        view->SetIconSprite(details.icon);
        view->SetIconColor(details.color);
        view->transform()->SetLocalScale(details.scale);
    }
}

void MarkContainer::FreeResources() {
    target = nullptr;
    if (UIMarkViewBase* view = mark.get()) {
        engine::Object::Destroy(view->gameObject());
    }
}

} // namespace Game::GlobalComponent
