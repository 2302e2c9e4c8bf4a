/*
 * Switches groups of touch widgets for the panels, skipping null ones so that a panel may leave a
 * widget unassigned.
 */
#include "game/input/PanelWidgets.h"

#include "engine/core/GameObject.h"
#include "game/input/ControlButtonManager.h"
#include "game/input/JoyPad.h"
#include "game/input/Joystick.h"
#include "game/input/TouchPad.h"

namespace PanelWidgets {

void SetLookAndMove(JoyPad* aim, TouchPad* rotate, Joystick* move, bool on) {
    if (aim != nullptr) {
        // Off whatever `on` says, so a call with false leaves all three widgets off.
        aim->SetEnabled(false);
    }
    if (rotate != nullptr) {
        rotate->SetEnabled(on);
    }
    if (move != nullptr) {
        move->SetEnabled(on);
    }
}

void SetSticks(const std::vector<engine::Ptr<Joystick>>& sticks, ControlButtonManager* buttons,
               bool on) {
    for (const engine::Ptr<Joystick>& stick : sticks) {
        // An empty slot is passed over and the sticks after it are still switched.
        if (stick) {
            stick->SetEnabled(on);
        }
    }
    if (buttons != nullptr) {
        buttons->SetEnabled(on);
    }
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace PanelWidgets
