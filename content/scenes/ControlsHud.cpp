/*
 * Builds the touch controls of the game HUD: an event system, the UI/Canvas/Game/Controls chain of
 * nodes, and under Controls one panel for each way of moving, from walking to flying. A single
 * Builder goes through all the panel functions, which put their layouts together from its sticks,
 * look pads, fire areas and buttons. Controls act through names: sticks and pads carry axis names,
 * hold buttons carry virtual button names, and panels reuse the same names for the same job. The
 * character panel alone starts active. Order matters at both ends: the menu manager must be on
 * Controls before the character panel is built, and the panels manager comes after them all.
 */
#include "content/scenes/ControlsHud.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/ButtonHandler.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandaloneInputModule.h"
#include "game/core/ControlsType.h"
#include "game/input/AircraftControlPanel.h"
#include "game/input/BikeControlPanel.h"
#include "game/input/ButtonOnDown.h"
#include "game/input/ButtonOnUp.h"
#include "game/input/CarControlPanel.h"
#include "game/input/ControlButtonManager.h"
#include "game/input/ControlsPanelManager.h"
#include "game/input/HelicopterControlPanel.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/LookControlsSwitcher.h"
#include "game/input/MechControlPanel.h"
#include "game/input/SharkControlPanel.h"
#include "game/input/SubPanel.h"
#include "game/input/SubPanelsController.h"
#include "game/input/TankControlPanel.h"
#include "game/input/TouchPad.h"
#include "game/input/Wheel.h"
#include "game/ui/MenuPanelManager.h"

#include <memory>
#include <string>
#include <vector>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Layout of a landscape screen: sticks on the left, look and fire on the right, buttons in a
// column left of the fire area.
constexpr Vector2 BottomLeft{0.0f, 0.0f};
// A corner serves as anchor and pivot at once, so offsets from it must point inwards: negative x
// from the right edge, negative y from the top.
constexpr Vector2 BottomRight{1.0f, 0.0f};
constexpr Vector2 TopRight{1.0f, 1.0f};

// The HUD has no art of its own: buttons and stick knobs show as light shapes over the city,
// and the touch areas (the stick's, the look pad, the fire area) take touches unseen.
constexpr engine::Color ButtonColor{1.0f, 1.0f, 1.0f, 0.3f};
constexpr engine::Color KnobBaseColor{1.0f, 1.0f, 1.0f, 0.2f};
constexpr engine::Color KnobThumbColor{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color HiddenAreaColor{1.0f, 1.0f, 1.0f, 0.0f};

// Makes the HUD pieces and holds what they share: the scene they are created in and one animator
// controller for every panel. It keeps only a reference to the scene, so it must not outlive it.
class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(scene) {
        // Loaded once, here, rather than for each panel. If the asset is missing the error is
        // logged and the controller stays null; the panels are still built, but their animators
        // are handed that null controller.
        const engine::TextAsset* asset = engine::Resources::LoadText("Animators/ControlPanel");
        if (asset != nullptr) {
            panelController_ = engine::AnimatorControllerLoader::FromJson(asset->text);
        } else {
            engine::Log::Error("Controls HUD: no text asset Animators/ControlPanel");
        }
    }

    // A child, or the existing child of that name (another part of the HUD may have made it).
    GameObject* Child(GameObject* parent, const std::string& name) {
        // With a parent the search goes through the parent's transform; without one it compares
        // the names of the scene's root objects. An object that is found comes back untouched,
        // with no components added.
        if (parent != nullptr) {
            if (engine::Transform* found = parent->transform()->Find(name)) {
                return found->gameObject();
            }
        } else {
            for (GameObject* root : scene_.GetRootGameObjects()) {
                if (root->name() == name) {
                    return root;
                }
            }
        }
        GameObject* object = GameObject::Create(name, scene_);
        // Only a child gets a RectTransform here. A root such as "UI" is left with what Create
        // gives it.
        if (parent != nullptr) {
            auto* rect = object->AddComponent<RectTransform>();
            rect->SetParent(parent->transform(), false);
        }
        return object;
    }

    // A child that fills its parent.
    GameObject* Stretched(GameObject* parent, const std::string& name) {
        // May return an object made elsewhere under this name. Such an object must already have a
        // RectTransform, because the result is used below without a check.
        GameObject* object = Child(parent, name);
        auto* rect = object->GetComponent<RectTransform>();
        // Anchors on opposite corners with a zero size delta make the rectangle equal to its
        // parent at any screen size. A reused object is reset to this as well.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        return object;
    }

    // A rectangle anchored and pivoted at `corner` of its parent, `offset` from it.
    GameObject* Placed(GameObject* parent, const std::string& name, Vector2 corner, Vector2 offset,
                       Vector2 size) {
        // Unlike Child, this does not look for an existing object, so a second call with the same
        // name makes a second one. The parent must not be null.
        GameObject* object = GameObject::Create(name, scene_);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(parent->transform(), false);
        rect->SetAnchorMin(corner);
        rect->SetAnchorMax(corner);
        // With the pivot on the same corner, the offset is the gap between matching corners. A 120
        // by 120 button at {-40, -40} from the top right covers the span from 160 to 40 units left
        // of the right edge.
        rect->SetPivot(corner);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(offset);
        return object;
    }

    // A touch area: a rectangle with a raycast-target image.
    GameObject* Area(GameObject* parent, const std::string& name, Vector2 corner, Vector2 offset,
                     Vector2 size) {
        GameObject* object = Placed(parent, name, corner, offset, size);
        // Starts out in the visible button colour. Sticks and fire areas replace it with the
        // hidden colour straight after the call.
        object->AddComponent<engine::ui::Image>()->SetColor(ButtonColor);
        return object;
    }

    // A panel that fills the controls node, with the "Open" animator.
    GameObject* Panel(GameObject* parent, const std::string& name, bool active) {
        GameObject* panel = Stretched(parent, name);
        auto* animator = panel->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(panelController_);
        // Switched off only after the animator is in place. Callers go on adding controls to a
        // panel that is already inactive.
        panel->SetActive(active);
        return panel;
    }

    // Base and thumb of a stick or pad, centred `offset` from the parent's `corner`.
    void Knob(GameObject* parent, Vector2 corner, Vector2 offset, GameObject*& base,
              GameObject*& thumb) {
        // Placed puts the pivot on the corner, but a knob is positioned by its centre. So the
        // pivot is moved to the middle and the offset is then set again, making it the distance
        // from the corner to the centre.
        base = Placed(parent, "Base", corner, offset, {200.0f, 200.0f});
        base->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        base->GetComponent<RectTransform>()->SetAnchoredPosition(offset);
        auto* baseImage = base->AddComponent<engine::ui::Image>();
        // The pictures let touches through, so that the area behind them, which carries the stick
        // or pad component, receives them.
        baseImage->SetRaycastTarget(false);
        baseImage->SetColor(KnobBaseColor);
        thumb = Placed(parent, "Thumb", corner, offset, {80.0f, 80.0f});
        thumb->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        thumb->GetComponent<RectTransform>()->SetAnchoredPosition(offset);
        auto* thumbImage = thumb->AddComponent<engine::ui::Image>();
        thumbImage->SetRaycastTarget(false);
        thumbImage->SetColor(KnobThumbColor);
    }

    // The floating move stick in the lower left.
    Joystick* MoveStick(GameObject* parent, const std::string& name, AxisOption axes,
                        const std::string& horizontal, const std::string& vertical,
                        Vector2 offset = {0.0f, 0.0f}) {
        GameObject* area = Area(parent, name, BottomLeft, offset, {400.0f, 360.0f});
        area->GetComponent<engine::ui::Image>()->SetColor(HiddenAreaColor);
        GameObject* base = nullptr;
        GameObject* thumb = nullptr;
        // Half of the 400 by 360 area, so the knob rests in its middle. Change both sizes
        // together.
        Knob(area, BottomLeft, {200.0f, 180.0f}, base, thumb);
        auto* stick = area->AddComponent<Joystick>();
        stick->Thumb = thumb;
        stick->Base = base;
        stick->axesToUse = axes;
        // Both names are set whatever `axes` says. A stick limited to one direction still carries
        // the name of the other axis.
        stick->horizontalAxisName = horizontal;
        stick->verticalAxisName = vertical;
        return stick;
    }

    // The look area over the right half.
    TouchPad* LookPad(GameObject* parent) {
        // The zero size is a placeholder: the anchors set next span the right half of the width
        // and the full height, so the pad scales with its parent.
        GameObject* area = Placed(parent, "RotatePad", BottomRight, {0.0f, 0.0f}, {0.0f, 0.0f});
        auto* rect = area->GetComponent<RectTransform>();
        rect->SetAnchorMin({0.5f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
        area->AddComponent<engine::ui::Image>()->SetColor(HiddenAreaColor);
        auto* pad = area->AddComponent<TouchPad>();
        // The same axis names as the fire area's pad, so looking and aiming feed the same input.
        pad->HorizontalAxisName = "Horizontal_R";
        pad->VerticalAxisName = "Vertical_R";
        return pad;
    }

    // The fire area at the bottom-right corner (the pad's clamp assumes its parent there):
    // the pad, off until pressed, and the switcher that holds `buttons` while pressed.
    JoyPad* FireArea(GameObject* parent, TouchPad* look, std::vector<std::string> buttons) {
        GameObject* area = Area(parent, "FireArea", BottomRight, {0.0f, 0.0f}, {360.0f, 360.0f});
        area->GetComponent<engine::ui::Image>()->SetColor(HiddenAreaColor);
        GameObject* base = nullptr;
        GameObject* thumb = nullptr;
        // The centre of the 360 by 360 area, measured from its bottom-right corner.
        Knob(area, BottomRight, {-180.0f, 180.0f}, base, thumb);
        auto* pad = area->AddComponent<JoyPad>();
        pad->Thumb = thumb;
        pad->Base = base;
        pad->HorizontalAxisName = "Horizontal_R";
        pad->VerticalAxisName = "Vertical_R";
        pad->PadControlStyle = ControlStyle::Look;
        pad->JoySensitivity = 0.02f;
        pad->JoySensitivityLimit = 0.2f;
        pad->SetEnabled(false);
        // This handler gets no Name, unlike the one in HoldButtonAt. Here the button names go to
        // the switcher as a list, since one touch can hold several, such as "Aim" and "Fire" on
        // foot.
        auto* handler = area->AddComponent<engine::ButtonHandler>();
        auto* switcher = area->AddComponent<LookControlsSwitcher>();
        switcher->TouchPad = look;
        switcher->JoyPad = pad;
        switcher->buttonHandler = handler;
        switcher->InputButtons = std::move(buttons);
        return pad;
    }

    // A HUD button that holds the virtual button `virtualName` while pressed.
    GameObject* HoldButton(GameObject* parent, const std::string& virtualName, int slot,
                           const std::string& objectName = {}) {
        // The object takes the virtual button's name unless another is given. The two differ where
        // an object has to be known by its own name: the mech's "RotateLeft" object holds the
        // virtual button "TurnLeft".
        return HoldButtonAt(parent, virtualName, objectName.empty() ? virtualName : objectName,
                            BottomRight, ButtonSlot(slot), {110.0f, 110.0f});
    }
    GameObject* HoldButtonAt(GameObject* parent, const std::string& virtualName,
                             const std::string& objectName, Vector2 corner, Vector2 offset,
                             Vector2 size) {
        GameObject* button = Area(parent, objectName, corner, offset, size);
        auto* handler = button->AddComponent<engine::ButtonHandler>();
        handler->Name = virtualName;
        // Press and release are bound to the handler's methods by name, so these strings have to
        // follow any renaming there. The pair belongs together: without the release listener the
        // button would stay held.
        button->AddComponent<ButtonOnDown>()->OnDownEvents.AddPersistentListener(handler,
                                                                                 "SetDownState");
        button->AddComponent<ButtonOnUp>()->OnUpEvents.AddPersistentListener(handler, "SetUpState");
        return button;
    }

    // A HUD button that sets `axis` to `value` while pressed and back to 0.
    void AxisButton(GameObject* parent, const std::string& name, ControlButtonManager* axis,
                    float value, int slot) {
        // Both listeners call the same method with a fixed value. Release sends 0 rather than the
        // opposite value, so letting go brings the axis back to rest.
        GameObject* button = Area(parent, name, BottomRight, ButtonSlot(slot), {110.0f, 110.0f});
        button->AddComponent<ButtonOnDown>()->OnDownEvents.AddPersistentListener(axis, "SetAxis",
                                                                                 value);
        button->AddComponent<ButtonOnUp>()->OnUpEvents.AddPersistentListener(axis, "SetAxis", 0.0f);
    }

    // A pair of buttons for one axis: `up` sends 1 and `down` sends -1. It takes two slots, `slot`
    // and the one after it, so callers must keep both free.
    ControlButtonManager* ButtonAxis(GameObject* panel, const std::string& axis,
                                     const std::string& up, const std::string& down, int slot) {
        // The holder fills the panel, so slots inside it fall on the same places as slots used
        // directly on the panel. Its name comes from the axis, for example "RadioButtons".
        GameObject* holder = Stretched(panel, axis + "Buttons");
        auto* manager = holder->AddComponent<ControlButtonManager>();
        manager->AxisName = axis;
        AxisButton(holder, up, manager, 1.0f, slot);
        AxisButton(holder, down, manager, -1.0f, slot + 1);
        return manager;
    }

    // A plain UI button (get-out, transformation): wired by the code that owns its action.
    GameObject* PlainButton(GameObject* parent, const std::string& name, Vector2 corner,
                            Vector2 offset, bool active) {
        GameObject* button = Area(parent, name, corner, offset, {120.0f, 120.0f});
        button->AddComponent<engine::ui::Button>();
        button->SetActive(active);
        return button;
    }

    // Starts hidden. Panels with a GetOutButton field keep the pointer; the car and ball panels
    // drop it, leaving the button to be found by its object name.
    GameObject* GetOutButton(GameObject* panel) {
        return PlainButton(panel, "GetOutButton", TopRight, {-40.0f, -40.0f}, false);
    }

    engine::ui::Image* ReloadIndicator(GameObject* panel) {
        GameObject* object =
            Placed(panel, "ReloadIndicator", BottomRight, {-380.0f, 380.0f}, {80.0f, 80.0f});
        auto* image = object->AddComponent<engine::ui::Image>();
        image->SetRaycastTarget(false);
        // A filled image can be drawn in part, which lets reloading show as progress. It takes no
        // touches.
        image->type = engine::ui::Image::Type::Filled;
        return image;
    }

    engine::ui::Slider* SpeedSlider(GameObject* panel, const std::string& name) {
        // Starts at a height of 400, which clears the 360 units of the move stick in the same
        // corner. The area's image also makes the slider something that can be touched.
        GameObject* object = Area(panel, name, BottomLeft, {40.0f, 400.0f}, {60.0f, 300.0f});
        auto* slider = object->AddComponent<engine::ui::Slider>();
        slider->SetDirection(engine::ui::Slider::Direction::BottomToTop);
        return slider;
    }

private:
    // Buttons in two columns left of the fire area, from the bottom up.
    static Vector2 ButtonSlot(int slot) {
        // Even slots go in the column nearer the fire area, odd ones further left, and each pair
        // moves up a row. Slot 3 is column 1, row 1, giving {-510, 150}. The 130 step leaves 20
        // units between buttons of 110, and starting at -380 leaves 20 beside the fire area, which
        // is 360 wide.
        const int column = slot % 2;
        const int row = slot / 2;
        return {-380.0f - 130.0f * static_cast<float>(column),
                20.0f + 130.0f * static_cast<float>(row)};
    }

    engine::Scene& scene_;
    // Shared by the animators of all panels. It stays null when the asset could not be loaded.
    std::shared_ptr<engine::AnimatorController> panelController_;
};

// Sub-panel of the character: move stick, look pad, fire area and the buttons.
GameObject* CharacterSubPanel(Builder& b, GameObject* character, const std::string& name,
                              const std::vector<std::string>& buttons, bool active) {
    GameObject* sub = b.Stretched(character, name);
    auto* panel = sub->AddComponent<SubCharacterPanel>();
    panel->MoveJoystick =
        b.MoveStick(sub, "MoveJoystick", AxisOption::Both, "Horizontal", "Vertical");
    // The look pad is made before the fire area because the fire area's switcher needs a pointer
    // to it.
    panel->RotatePad = b.LookPad(sub);
    panel->AimJoystick = b.FireArea(sub, panel->RotatePad.get(), {"Aim", "Fire"});
    // Slots follow the order of the list, so moving a name in it moves buttons on the screen.
    // "Fly" is eighth on foot and gets slot 7, but fifth in flight and gets slot 4.
    int slot = 0;
    for (const std::string& button : buttons) {
        // The sprint, rope, fly and kick buttons are found by these object names.
        b.HoldButton(sub, button, slot++);
    }
    sub->SetActive(active);
    return sub;
}

void CharacterPanel(Builder& b, GameObject* controls) {
    GameObject* character = b.Panel(controls, "Character", true);
    auto* panel = character->AddComponent<SubPanelsController>();
    panel->ControlsType = ControlsType::Character;
    GameObject* onFoot = CharacterSubPanel(b, character, "OnGroundControls",
                                           {"Jump", "Sprint", "Crouch", "Walk", "Jab", "Cross",
                                            "ShootRope", "Fly", "SuperKick", "Reset"},
                                           true);
    // On foot the transformation button is the one that holds "Action"; the transformer
    // shows and hides it.
    b.HoldButtonAt(onFoot, "Action", "Transformation", TopRight, {-40.0f, -200.0f},
                   {120.0f, 120.0f});
    // In flight "Action" is an ordinary button in the columns. There is no separate Transformation
    // object as there is on foot.
    GameObject* flying = CharacterSubPanel(
        b, character, "FlyControls",
        {"Sprint", "Jab", "Cross", "ShootRope", "Fly", "Action", "SuperKick", "Reset"}, false);
    panel->ControlPanels = {onFoot, flying};
    // Uses the MenuPanelManager on Controls without a check, so that component must have been
    // added before this runs.
    controls->GetComponent<MenuPanelManager>()->FirstOpen =
        character->GetComponent<engine::Animator>();
}

// Car and ball: the panel switches every stick and pad below it.
void CarPanel(Builder& b, GameObject* controls) {
    GameObject* car = b.Panel(controls, "Car", false);
    car->AddComponent<CarControlPanel>()->ControlsType = ControlsType::Car;
    GameObject* wheelArea = b.Area(car, "Wheel", BottomLeft, {40.0f, 40.0f}, {320.0f, 320.0f});
    // Centred in the area: 300 within 320 leaves a margin of 10 on each side. The picture ignores
    // touches, so the Wheel on the area gets them.
    GameObject* picture =
        b.Placed(wheelArea, "WheelImage", {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 300.0f});
    picture->AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
    wheelArea->AddComponent<Wheel>()->WheelImage = picture;
    // The wheel ends at 40 + 320 = 360, so the pedal begins 20 units to its right. Being vertical
    // only, it leaves steering to the wheel.
    b.MoveStick(car, "Pedal", AxisOption::OnlyVertical, "Horizontal", "Vertical", {380.0f, 0.0f});
    // Raised by 400 to stay clear of the radio buttons, which sit in slots 0 and 1 and reach a
    // height of 130.
    GameObject* look = b.Area(car, "LookPad", BottomRight, {0.0f, 400.0f}, {640.0f, 300.0f});
    GameObject* base = nullptr;
    GameObject* thumb = nullptr;
    b.Knob(look, BottomRight, {-180.0f, 180.0f}, base, thumb);
    // Set up by hand rather than through FireArea: the car has no fire buttons, so there is no
    // handler or switcher, and the pad stays enabled from the start.
    auto* pad = look->AddComponent<JoyPad>();
    pad->Thumb = thumb;
    pad->Base = base;
    pad->HorizontalAxisName = "Horizontal_R";
    pad->VerticalAxisName = "Vertical_R";
    pad->PadControlStyle = ControlStyle::Look;
    pad->UseJoy = false;
    b.ButtonAxis(car, "Radio", "RadioNext", "RadioPrevious", 0);
    b.GetOutButton(car);
}

void BallPanel(Builder& b, GameObject* controls) {
    GameObject* ball = b.Panel(controls, "Ball", false);
    // The ball reuses the car's panel class; its ControlsType is what tells the two apart.
    ball->AddComponent<CarControlPanel>()->ControlsType = ControlsType::Ball;
    b.MoveStick(ball, "MoveJoystick", AxisOption::Both, "Horizontal", "Vertical");
    b.LookPad(ball);
    b.HoldButton(ball, "Jump", 0);
    // The ball is only ever the robot's own form: it turns back into the robot from here.
    b.HoldButtonAt(ball, "Action", "Transformation", TopRight, {-40.0f, -200.0f}, {120.0f, 120.0f});
    b.GetOutButton(ball);
}

// Motorbike and bicycle: steering and lean sticks, pedals; the bicycle also jumps.
void BikePanel(Builder& b, GameObject* controls, const std::string& name, ControlsType type,
               bool jump) {
    GameObject* object = b.Panel(controls, name, false);
    auto* panel = object->AddComponent<BikeControlPanel>();
    panel->ControlsType = type;
    panel->GetInAnimationLength = 1.0f;
    Joystick* steer =
        b.MoveStick(object, "SteerJoystick", AxisOption::OnlyHorizontal, "Horizontal", "Vertical");
    // Sits at a height of 380, just above the 360 units of the steering stick. The "Vertical" name
    // is only a filler here, since this stick is horizontal and the Gas and Brake buttons below
    // drive that axis.
    Joystick* lean = b.MoveStick(object, "LeanJoystick", AxisOption::OnlyHorizontal, "Lean",
                                 "Vertical", {0.0f, 380.0f});
    panel->Joysticks = {steer, lean};
    b.LookPad(object);
    panel->ButtonManager = b.ButtonAxis(object, "Vertical", "Gas", "Brake", 0);
    if (jump) {
        // Slot 2 is the first one free after Gas and Brake, which take 0 and 1.
        b.HoldButton(object, "Jump", 2);
    }
    panel->GetOutButton = b.GetOutButton(object);
}

void TankPanel(Builder& b, GameObject* controls) {
    GameObject* object = b.Panel(controls, "Tank", false);
    auto* panel = object->AddComponent<TankControlPanel>();
    panel->ControlsType = ControlsType::Tank;
    Joystick* steer =
        b.MoveStick(object, "MoveJoystick", AxisOption::OnlyHorizontal, "Horizontal", "Vertical");
    Joystick* turret =
        b.MoveStick(object, "TurretJoystick", AxisOption::Both, "Horizontal_R", "Vertical_R");
    // MoveStick always builds in the lower left. Moving both anchors and the pivot, with the
    // offset still zero, puts the whole stick in the lower-right corner. Its knob is placed
    // relative to the area, so it comes along and stays centred.
    turret->gameObject()->GetComponent<RectTransform>()->SetAnchorMin(BottomRight);
    turret->gameObject()->GetComponent<RectTransform>()->SetAnchorMax(BottomRight);
    turret->gameObject()->GetComponent<RectTransform>()->SetPivot(BottomRight);
    panel->Joysticks = {steer, turret};
    panel->ButtonManager = b.ButtonAxis(object, "Vertical", "Gas", "Brake", 6);
    b.HoldButton(object, "Fire", 0);
    b.HoldButton(object, "Fire2", 1);
    panel->ReloadIndicator = b.ReloadIndicator(object);
    panel->GetOutButton = b.GetOutButton(object);
}

void MechPanel(Builder& b, GameObject* controls) {
    GameObject* object = b.Panel(controls, "Mech", false);
    auto* panel = object->AddComponent<MechControlPanel>();
    panel->ControlsType = ControlsType::Mech;
    panel->GetInAnimationLength = 2.0f;
    panel->MoveJoystick =
        b.MoveStick(object, "MoveJoystick", AxisOption::Both, "Horizontal", "Vertical");
    panel->RotatePad = b.LookPad(object);
    panel->AimJoystick = b.FireArea(object, panel->RotatePad.get(), {"Fire"});
    b.HoldButton(object, "Fire2", 0);
    b.HoldButton(object, "Jump", 1);
    panel->RotateLeft = b.HoldButton(object, "TurnLeft", 2, "RotateLeft");
    panel->RotateRight = b.HoldButton(object, "TurnRight", 3, "RotateRight");
    // The turn buttons start hidden and can be reached through these two panel fields. Their
    // slots, 2 and 3, remain reserved while they are off.
    panel->RotateLeft->SetActive(false);
    panel->RotateRight->SetActive(false);
    panel->ReloadIndicator = b.ReloadIndicator(object);
    panel->GetOutButton = b.GetOutButton(object);
}

// Helicopter, aircraft and shark share the pilot's layout.
template <class PanelType>
PanelType* PilotPanel(Builder& b, GameObject* controls, const std::string& name, ControlsType type,
                      bool guns) {
    // `guns` is tested at run time, so both branches are compiled for every type. PanelType
    // therefore needs AimJoystick and ReloadIndicator even when it is used without guns, as the
    // shark's panel is.
    GameObject* object = b.Panel(controls, name, false);
    auto* panel = object->AddComponent<PanelType>();
    panel->ControlsType = type;
    panel->MoveJoystick =
        b.MoveStick(object, "MoveJoystick", AxisOption::Both, "Horizontal", "Vertical");
    panel->RotatePad = b.LookPad(object);
    if (guns) {
        panel->AimJoystick = b.FireArea(object, panel->RotatePad.get(), {"Fire"});
        b.HoldButton(object, "Fire2", 0);
        panel->ReloadIndicator = b.ReloadIndicator(object);
    }
    panel->GetOutButton = b.GetOutButton(object);
    // Returned so that the caller can add what only this type has, such as speed sliders or climb
    // buttons.
    return panel;
}

} // namespace

void BuildControlsHud(engine::Scene& scene) {
    GameObject* events = GameObject::Create("EventSystem", scene);
    events->AddComponent<engine::EventSystem>();
    events->AddComponent<engine::StandaloneInputModule>();

    Builder b(scene);
    // The chain is looked up by name first, so the HUD can be built before or after other code
    // that makes the same nodes.
    GameObject* ui = b.Child(nullptr, "UI");
    GameObject* canvas = b.Child(ui, "Canvas");
    // The canvas component stands for all three: if it is found, the scaler and raycaster are
    // taken to be there too and nothing is added twice.
    if (canvas->GetComponent<engine::Canvas>() == nullptr) {
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        canvas->AddComponent<engine::ui::GraphicRaycaster>();
    }
    GameObject* game = b.Stretched(canvas, "Game");
    GameObject* controls = b.Stretched(game, "Controls");
    // Has to come before CharacterPanel, which writes its animator into this component as the
    // first panel to open.
    controls->AddComponent<MenuPanelManager>();

    CharacterPanel(b, controls);
    CarPanel(b, controls);
    BikePanel(b, controls, "Moto", ControlsType::Moto, false);
    BikePanel(b, controls, "Bike", ControlsType::Bike, true);
    TankPanel(b, controls);
    MechPanel(b, controls);
    auto* copter = PilotPanel<Game::Vehicle::HelicopterControlPanel>(b, controls, "Copter",
                                                                     ControlsType::Copter, true);
    // Slot 0 already belongs to "Fire2", so climbing and descending take the second row, slots 2
    // and 3. The aircraft uses the same slots and the same axis.
    b.ButtonAxis(copter->gameObject(), "Vertical_Heli", "Up", "Down", 2);
    auto* aircraft = PilotPanel<Game::Vehicle::AircraftControlPanel>(b, controls, "Aircraft",
                                                                     ControlsType::Aircraft, true);
    b.ButtonAxis(aircraft->gameObject(), "Vertical_Heli", "Up", "Down", 2);
    aircraft->AircraftSpeedSlider = b.SpeedSlider(aircraft->gameObject(), "AircraftSpeedSlider");
    // The plane's top throttle in m/s, before the player's "AircraftSpeed" stat.
    aircraft->AircraftSpeedSlider->SetMaxValue(60.0f);
    auto* shark = PilotPanel<Game::Vehicle::SharkControlPanel>(b, controls, "Shark",
                                                               ControlsType::Shark, false);
    // Without guns, slots 0 and 1 are free for swimming. The object "SprintSwim" holds the virtual
    // button "Sprint", the same one the character uses for running.
    shark->sprintSwim = b.HoldButton(shark->gameObject(), "Sprint", 0, "SprintSwim");
    shark->swim = b.HoldButton(shark->gameObject(), "Swim", 1, "Swim");
    shark->SharkSpeedSlider = b.SpeedSlider(shark->gameObject(), "SharkSpeedSlider");
    BallPanel(b, controls);

    // Last, so that it registers the panels built above when it wakes.
    controls->AddComponent<ControlsPanelManager>();
}

} // namespace content::scenes
