/*
 * Tracks hover, press, selection and permission for a UI control, and shows the resulting state by
 * tinting or swapping a sprite. Event handlers set a flag and then call
 * EvaluateAndTransitionToSelectionState, which picks one state from the flags and passes it to
 * DoStateTransition. Enabled controls are registered with the UISystem, and FindSelectable
 * searches that list when a move event asks for a neighbour. Selection itself belongs to the
 * EventSystem; hasSelection_ mirrors it through OnSelect and OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

#include <limits>

namespace engine::ui {

namespace {

// Scales alpha along with the colour and does not clamp, so a multiplier above 1 can push channels
// past 1.
Color Scaled(const Color& color, float multiplier) {
    return {color.r * multiplier, color.g * multiplier, color.b * multiplier, color.a * multiplier};
}

// The transform's position is the pivot, which may lie on an edge or corner, so distances between
// controls are measured from the middle of the rectangle.
Vector3 CenterOf(const Selectable& selectable) {
    if (auto* rect = dynamic_cast<RectTransform*>(selectable.transform())) {
        const Rect r = rect->rect();
        return rect->TransformPoint({r.center().x, r.center().y, 0.0f});
    }
    return selectable.transform()->position();
}

} // namespace

// Copies the settings only. Hover, press, selection and the cached group permission belong to the
// original; OnEnable works out the last two for the copy.
Selectable::Selectable(const Selectable& other)
    : Component(other), transition(other.transition), colors(other.colors),
      spriteState(other.spriteState), animationTriggers(other.animationTriggers),
      navigation(other.navigation), interactable_(other.interactable_),
      targetGraphic_(other.targetGraphic_) {}

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_.get();
}
void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = graphic;
}

void Selectable::Awake() {
    // A graphic that was assigned beforehand is kept; the search is just a fallback.
    if (targetGraphic_ == nullptr) {
        targetGraphic_ = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->AddSelectable(this);
    }
    // Groups and selection may have changed while the control was disabled, so both are read again
    // before the state is worked out from them.
    groupsAllowInteraction_ = CanvasGroup::AllowsInteraction(transform());
    EventSystem* events = EventSystem::current();
    hasSelection_ = events != nullptr && events->currentSelectedGameObject() == gameObject();
    // Instant, so the control appears in its proper state rather than fading into it.
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    if (UISystem* ui = UISystem::Current()) {
        ui->RemoveSelectable(this);
    }
    // Clears the flags so that a later enable does not start from an old hover or press.
    pointerInside_ = false;
    pointerDown_ = false;
    hasSelection_ = false;
    // Takes effect only while the object is still active in the hierarchy, because
    // DoStateTransition returns early otherwise.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) {
        return;
    }
    // Set before the selection is dropped, so a state evaluation that runs meanwhile already sees
    // Disabled.
    interactable_ = value;
    if (!interactable_) {
        EventSystem* events = EventSystem::current();
        // Another object's selection is left alone.
        if (events != nullptr && events->currentSelectedGameObject() == gameObject()) {
            events->SetSelectedGameObject(nullptr);
        }
    }
    EvaluateAndTransitionToSelectionState();
}

// Needs both the control's own switch and the permission of its canvas groups. The latter is
// cached, and refreshed by OnEnable and OnCanvasGroupChanged.
bool Selectable::IsInteractable() const {
    return interactable_ && groupsAllowInteraction_;
}

void Selectable::OnCanvasGroupChanged() {
    const bool allows = CanvasGroup::AllowsInteraction(transform());
    // A group change that leaves the combined permission as it was starts no new transition.
    if (allows != groupsAllowInteraction_) {
        groupsAllowInteraction_ = allows;
        EvaluateAndTransitionToSelectionState();
    }
}

// Null when the target graphic is missing or is not an Image, in which case a sprite swap does
// nothing.
Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic_.get());
}

// The order of the checks is the priority: Disabled, Pressed, Selected, Highlighted, Normal. A
// selected control under the pointer therefore shows Selected, not Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    if (hasSelection_) {
        return SelectionState::Selected;
    }
    if (pointerInside_) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    // While disabled, the flags may still change but nothing is shown; OnEnable catches up.
    if (isActiveAndEnabled()) {
        DoStateTransition(currentSelectionState(), false);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        return;
    }
    switch (transition) {
    case Transition::ColorTint: {
        Graphic* graphic = targetGraphic_.get();
        if (graphic == nullptr) {
            return;
        }
        const Color tint = state == SelectionState::Highlighted ? colors.highlightedColor
                           : state == SelectionState::Pressed   ? colors.pressedColor
                           : state == SelectionState::Selected  ? colors.selectedColor
                           : state == SelectionState::Disabled  ? colors.disabledColor
                                                                : colors.normalColor;
        // A duration of zero applies the tint at once. With a multiplier of 2, a channel of 0.4 is
        // sent as 0.8.
        graphic->CrossFadeColor(Scaled(tint, colors.colorMultiplier),
                                instant ? 0.0f : colors.fadeDuration, true, true);
        break;
    }
    case Transition::SpriteSwap: {
        Image* target = image();
        if (target == nullptr) {
            return;
        }
        // Normal has no sprite of its own and passes null as the override.
        std::shared_ptr<Sprite> sprite =
            state == SelectionState::Highlighted ? spriteState.highlightedSprite
            : state == SelectionState::Pressed   ? spriteState.pressedSprite
            : state == SelectionState::Selected  ? spriteState.selectedSprite
            : state == SelectionState::Disabled  ? spriteState.disabledSprite
                                                 : nullptr;
        target->SetOverrideSprite(std::move(sprite));
        break;
    }
    case Transition::None:
    // Animation changes nothing here, the same as None.
    case Transition::Animation:
        break;
    }
}

void Selectable::Select() {
    EventSystem* events = EventSystem::current();
    // Keeps a selection handler from starting another selection while one is still in progress.
    if (events == nullptr || events->alreadySelecting()) {
        return;
    }
    events->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // With navigation set to None, a click presses the control without selecting it.
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) {
        if (EventSystem* events = EventSystem::current()) {
            events->SetSelectedGameObject(gameObject(), eventData);
        }
    }
    // Set even when the control is not interactable. It still shows Disabled, but turns to Pressed
    // if it becomes interactable while the button is held.
    pointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) {
        return;
    }
    // After release the state falls back to Selected, Highlighted or Normal, depending on the
    // other flags.
    pointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

// Searches the registered controls for the best neighbour in a direction; null when none lies
// ahead.
Selectable* Selectable::FindSelectable(const Vector3& direction) const {
    UISystem* ui = UISystem::Current();
    if (ui == nullptr) {
        return nullptr;
    }
    // The direction is turned by the control's own rotation, so "right" on a rotated panel follows
    // the panel.
    const Vector3 dir = (transform()->rotation() * direction).normalized();
    const Vector3 from = CenterOf(*this);
    float best = -std::numeric_limits<float>::infinity();
    Selectable* found = nullptr;
    for (Selectable* other : ui->selectables()) {
        if (other == this || !other->IsInteractable() ||
            other->navigation.mode == Navigation::Mode::None || !other->isActiveAndEnabled()) {
            continue;
        }
        const Vector3 offset = CenterOf(*other) - from;
        const float along = Vector3::Dot(dir, offset);
        // Drops what lies behind or exactly sideways. It also drops controls with the same center,
        // whose squared distance of zero would break the division below.
        if (along <= 0.0f) {
            continue;
        }
        // Prefers what lies straight ahead and near.
        const float score = along / offset.sqrMagnitude();
        // On equal scores the control that comes first in the list wins.
        if (score > best) {
            best = score;
            found = other;
        }
    }
    return found;
}

// Explicit navigation returns the assigned link as it is, even null, without falling back to a
// search. Vertical and None give no neighbour on this axis.
Selectable* Selectable::FindSelectableOnLeft() const {
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnLeft.get();
    }
    if (navigation.mode == Navigation::Mode::Horizontal ||
        navigation.mode == Navigation::Mode::Automatic) {
        return FindSelectable(Vector3::left);
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnRight.get();
    }
    if (navigation.mode == Navigation::Mode::Horizontal ||
        navigation.mode == Navigation::Mode::Automatic) {
        return FindSelectable(Vector3::right);
    }
    return nullptr;
}

// Follows the same pattern as the left and right lookups, with Vertical in place of Horizontal as
// the mode that searches.
Selectable* Selectable::FindSelectableOnUp() const {
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnUp.get();
    }
    if (navigation.mode == Navigation::Mode::Vertical ||
        navigation.mode == Navigation::Mode::Automatic) {
        return FindSelectable(Vector3::up);
    }
    return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
    if (navigation.mode == Navigation::Mode::Explicit) {
        return navigation.selectOnDown.get();
    }
    if (navigation.mode == Navigation::Mode::Vertical ||
        navigation.mode == Navigation::Mode::Automatic) {
        return FindSelectable(Vector3::down);
    }
    return nullptr;
}

void Selectable::OnMove(AxisEventData& eventData) {
    Selectable* next = nullptr;
    switch (eventData.moveDir) {
    case MoveDirection::Left:
        next = FindSelectableOnLeft();
        break;
    case MoveDirection::Right:
        next = FindSelectableOnRight();
        break;
    case MoveDirection::Up:
        next = FindSelectableOnUp();
        break;
    case MoveDirection::Down:
        next = FindSelectableOnDown();
        break;
    case MoveDirection::None:
        break;
    }
    // Explicit links skip the filter in FindSelectable, so an inactive target has to be turned
    // away here. With no target the event stays unused and the selection stays put.
    if (next != nullptr && next->isActiveAndEnabled()) {
        eventData.Use();
        next->Select();
    }
}

} // namespace engine::ui
