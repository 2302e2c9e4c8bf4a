#pragma once

#include "engine/core/Component.h"

namespace engine {

class Camera;
struct Vector2;

// Alpha, interactivity and raycast blocking for an element and everything below it. Groups
// multiply down the hierarchy until one ignores its parents.
class CanvasGroup : public Component {
public:
    CanvasGroup();

    [[nodiscard]] float alpha() const { return alpha_; }
    // Kept within 0..1.
    void SetAlpha(float alpha);
    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    [[nodiscard]] bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // A raycast filter: graphics below take hits only while the group blocks raycasts.
    [[nodiscard]] bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* camera) const;

    // The alpha the groups above an object (and on it) leave it with.
    [[nodiscard]] static float InheritedAlpha(const Transform* transform);
    // Whether the groups on and above an object let it be interacted with.
    [[nodiscard]] static bool AllowsInteraction(const Transform* transform);

    void OnEnable() override;
    void OnDisable() override;

private:
    void NotifySelectables();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
