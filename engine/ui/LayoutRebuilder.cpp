#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <utility>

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
    for (const auto& component : transform->gameObject()->components()) {
        if (detail::CastComponent<ILayoutGroup>(component.get()) != nullptr &&
            component->isActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The topmost layout roots of the controllers, outer roots only, in the controllers' order.
// Filled into `outer`; `roots` is scratch. Both keep their storage between frames.
void Roots(const std::vector<Component*>& controllers, std::vector<Transform*>& roots,
           std::vector<Transform*>& outer) {
    roots.clear();
    outer.clear();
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
            outer.push_back(root);
        }
    }
}

// The outer roots into a list that keeps its storage between frames. A layout run may force
// another (an element's code updating the canvases), which then finds the spare list taken
// and makes its own.
class RootList {
public:
    explicit RootList(const std::vector<Component*>& controllers)
        : all_(std::exchange(SpareAll(), {})), outer_(std::exchange(SpareOuter(), {})) {
        Roots(controllers, all_, outer_);
    }
    ~RootList() {
        SpareAll() = std::move(all_);
        SpareOuter() = std::move(outer_);
    }
    RootList(const RootList&) = delete;
    RootList& operator=(const RootList&) = delete;

    [[nodiscard]] const std::vector<Transform*>& outer() const { return outer_; }

private:
    static std::vector<Transform*>& SpareAll() {
        thread_local std::vector<Transform*> spare;
        return spare;
    }
    static std::vector<Transform*>& SpareOuter() {
        thread_local std::vector<Transform*> spare;
        return spare;
    }

    std::vector<Transform*> all_;
    std::vector<Transform*> outer_;
};

void AddRect(LayoutHash& hash, const Rect& rect) {
    hash.Add(rect.x);
    hash.Add(rect.y);
    hash.Add(rect.width);
    hash.Add(rect.height);
}

void AddVector(LayoutHash& hash, const Vector2& v) {
    hash.Add(v.x);
    hash.Add(v.y);
}

// Casts are looked up once per component type (detail::CastComponent), as this walk runs
// over every element of every layout root each frame.
template <class T> const T* As(const Component* component) {
    return detail::CastComponent<T>(const_cast<Component*>(component));
}

bool AddNode(const Transform* node, LayoutHash& hash, bool root) {
    const GameObject& object = *node->gameObject();
    hash.Add(static_cast<const void*>(node));
    hash.Add(object.activeSelf());
    if (!object.activeSelf()) {
        return true;
    }
    if (const auto* rect = As<RectTransform>(node)) {
        AddVector(hash, rect->anchorMin());
        AddVector(hash, rect->anchorMax());
        AddVector(hash, rect->pivot());
        AddVector(hash, rect->sizeDelta());
    }
    // With the anchors, the local position says where a rectangle sits (reading its anchored
    // position would walk the parents); a parent's change shows at the parent. Where the
    // root itself sits changes nothing below it: a scrolled list is not laid out again.
    if (!root) {
        const Vector3& position = node->localPosition();
        hash.Add(position.x);
        hash.Add(position.y);
    }
    const Vector3& scale = node->localScale();
    hash.Add(scale.x);
    hash.Add(scale.y);
    bool described = true;
    for (const auto& owned : object.components()) {
        const Component* component = owned.get();
        if (component == nullptr || component == node) {
            continue;
        }
        hash.Add(static_cast<const void*>(component));
        const bool enabled = component->enabled();
        hash.Add(enabled);
        if (!enabled) {
            continue;
        }
        if (const auto* element = As<ILayoutElement>(component);
            element != nullptr && !element->AddLayoutInputs(hash)) {
            hash.Add(element->minWidth());
            hash.Add(element->preferredWidth());
            hash.Add(element->flexibleWidth());
            hash.Add(element->minHeight());
            hash.Add(element->preferredHeight());
            hash.Add(element->flexibleHeight());
            hash.Add(element->layoutPriority());
        }
        if (const auto* ignorer = As<ILayoutIgnorer>(component)) {
            hash.Add(ignorer->ignoreLayout());
        }
        if (const auto* controller = As<ILayoutController>(component)) {
            described = controller->AddSettings(hash) && described;
        }
    }
    const int children = node->childCount();
    hash.Add(children);
    for (int i = 0; i < children; ++i) {
        described = AddNode(node->GetChild(i), hash, false) && described;
    }
    return described;
}

} // namespace

bool LayoutRebuilder::Signature(const Transform* root, std::uint64_t& signature) {
    LayoutHash hash;
    hash.Add(root->gameObject()->activeInHierarchy());
    if (const auto* rect = As<RectTransform>(root)) {
        AddRect(hash, rect->parentRect());
    }
    const bool described = AddNode(root, hash, true);
    signature = hash.value();
    return described;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    UISystem* ui = UISystem::Current();
    if (rect == nullptr || ui == nullptr) {
        return;
    }
    // Every root on the way up: whichever of them is the layout root gets run.
    for (Transform* t = rect; t != nullptr; t = t->parent()) {
        ui->layoutRoots()[t].marked = true;
    }
}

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
    const RootList roots(controllers);
    for (Transform* root : roots.outer()) {
        if (auto* rect = detail::CastComponent<RectTransform>(root)) {
            ForceRebuildLayoutImmediate(rect);
        }
    }
}

void LayoutRebuilder::RebuildChanged(const std::vector<Component*>& controllers,
                                     RootStates& states) {
    // States are kept in place (no map made each frame); those of roots no longer listed
    // are dropped at the end.
    const RootList roots(controllers);
    for (Transform* root : roots.outer()) {
        auto* rect = detail::CastComponent<RectTransform>(root);
        if (rect == nullptr) {
            continue;
        }
        RootState state;
        state.known = Signature(root, state.signature);
        const auto it = states.find(root);
        const bool same = it != states.end() && it->second.known && state.known &&
                          !it->second.marked && it->second.signature == state.signature;
        if (!same) {
            ForceRebuildLayoutImmediate(rect);
            // What the run left is what the next frame compares with.
            state.known = Signature(root, state.signature);
        }
        states[root] = state;
    }
    const std::vector<Transform*>& listed = roots.outer();
    std::erase_if(states, [&listed](const auto& entry) {
        return std::find(listed.begin(), listed.end(), entry.first) == listed.end();
    });
}

} // namespace engine::ui
