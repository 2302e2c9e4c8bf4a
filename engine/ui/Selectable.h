#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystemHandlers.h"

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace engine::ui {

class Graphic;
class Image;

// Tints of the target graphic per state.
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Sprites of the target image per state (the image's own sprite is the normal one).
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// Animator trigger names per state; kept for scene data (no animator is driven here).
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

class Selectable;

struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
    Mode mode = Mode::Automatic;
    Ptr<Selectable> selectOnUp;
    Ptr<Selectable> selectOnDown;
    Ptr<Selectable> selectOnLeft;
    Ptr<Selectable> selectOnRight;
};

// Base of the interactive widgets: interactable (together with the canvas groups above),
// a state (normal, highlighted, pressed, selected, disabled) shown on the target graphic
// by colour tint or sprite swap, selection and arrow navigation.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState {
        Normal = 0,
        Highlighted = 1,
        Pressed = 2,
        Selected = 3,
        Disabled = 4
    };

    Selectable() = default;
    Selectable(const Selectable& other);

    [[nodiscard]] bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag and every canvas group above it allow interaction.
    [[nodiscard]] bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    AnimationTriggers animationTriggers;
    Navigation navigation;
    [[nodiscard]] Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    // The target graphic when it is an image.
    [[nodiscard]] Image* image() const;

    [[nodiscard]] SelectionState currentSelectionState() const;
    [[nodiscard]] bool isPointerInside() const { return pointerInside_; }
    [[nodiscard]] bool isPointerDown() const { return pointerDown_; }
    [[nodiscard]] bool hasSelection() const { return hasSelection_; }

    [[nodiscard]] Selectable* FindSelectable(const Vector3& direction) const;
    [[nodiscard]] Selectable* FindSelectableOnLeft() const;
    [[nodiscard]] Selectable* FindSelectableOnRight() const;
    [[nodiscard]] Selectable* FindSelectableOnUp() const;
    [[nodiscard]] Selectable* FindSelectableOnDown() const;
    // Makes this the selected object of the event system.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;

    // A canvas group above changed: the state is shown again.
    void OnCanvasGroupChanged();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shows a state; instant skips the fade.
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState();

private:
    bool interactable_ = true;
    Ptr<Graphic> targetGraphic_;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool groupsAllowInteraction_ = true;
};

} // namespace engine::ui
