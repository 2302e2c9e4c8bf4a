#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine::ui {

namespace {

template <class T> std::vector<T*> Enabled(const GameObject& object) {
    std::vector<T*> out;
    for (const auto& component : object.components()) {
        if (auto* typed = dynamic_cast<T*>(component.get());
            typed != nullptr && component->isActiveAndEnabled()) {
            out.push_back(typed);
        }
    }
    return out;
}

void Calculate(Transform* node, int axis) {
    if (!node->gameObject()->activeInHierarchy()) {
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        Calculate(node->GetChild(i), axis);
    }
    for (ILayoutElement* element : Enabled<ILayoutElement>(*node->gameObject())) {
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

void Control(Transform* node, int axis) {
    if (!node->gameObject()->activeInHierarchy()) {
        return;
    }
    const std::vector<ILayoutController*> controllers =
        Enabled<ILayoutController>(*node->gameObject());
    auto apply = [axis](ILayoutController* controller) {
        if (axis == 0) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    };
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) {
            apply(controller);
        }
    }
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) == nullptr) {
            apply(controller);
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        Control(node->GetChild(i), axis);
    }
}

bool HasLayoutGroup(const Transform* transform) {
    return !Enabled<ILayoutGroup>(*transform->gameObject()).empty();
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (layoutRoot == nullptr || !layoutRoot->gameObject()->activeInHierarchy()) {
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(layoutRoot, axis);
        Control(layoutRoot, axis);
    }
}

void LayoutRebuilder::RebuildControllers(const std::vector<Component*>& controllers) {
    std::vector<Transform*> roots;
    for (Component* controller : controllers) {
        Transform* root = controller->transform();
        // A group above sizes this one's children too: start from the topmost group.
        while (root->parent() != nullptr && HasLayoutGroup(root->parent())) {
            root = root->parent();
        }
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
            roots.push_back(root);
        }
    }
    for (Transform* root : roots) {
        const bool nested = std::any_of(roots.begin(), roots.end(), [root](Transform* other) {
            return other != root && root->IsChildOf(other);
        });
        if (!nested) {
            if (auto* rect = dynamic_cast<RectTransform*>(root)) {
                ForceRebuildLayoutImmediate(rect);
            }
        }
    }
}

} // namespace engine::ui
