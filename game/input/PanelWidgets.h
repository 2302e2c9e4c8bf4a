#pragma once

#include "engine/core/Ptr.h"

#include <vector>

namespace engine {
class GameObject;
}
class ControlButtonManager;
class JoyPad;
class Joystick;
class TouchPad;

// What several panels switch alike. The aim pad is always switched off first, so that the
// rotate pad, which provides the same look names, can register them.
namespace PanelWidgets {

// Aim pad off; rotate pad and move stick on or off.
void SetLookAndMove(JoyPad* aim, TouchPad* rotate, Joystick* move, bool on);
// Every stick of the list and the button axis on or off.
void SetSticks(const std::vector<engine::Ptr<Joystick>>& sticks, ControlButtonManager* buttons,
               bool on);
void Show(engine::GameObject* object, bool shown);

} // namespace PanelWidgets

// The call by name that shows a vehicle panel's get-out button once the get-in has played.
inline constexpr const char* DefferedGetOutButtonActivateName = "DefferedGetOutButtonActivate";
