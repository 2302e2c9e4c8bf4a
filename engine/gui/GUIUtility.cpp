/*
 * Gives static access to the control ids, matrix and clipboard that GUI code uses. Apart from the
 * clipboard, the calls work on the current world's GuiSystem; without one, ids read as 0, setters
 * and pivot calls do nothing, and point conversion uses an identity matrix and a zero origin. The
 * two conversions are inverses, so their steps run in opposite order.
 */
#include "engine/gui/GUIUtility.h"

#include "engine/gui/GuiSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Clipboard.h"
#include "engine/render/Screen.h"

namespace engine {

int GUIUtility::hotControl() {
    const GuiSystem* gui = GuiSystem::Current();
    return gui != nullptr ? gui->hotControl : 0;
}

void GUIUtility::SetHotControl(int id) {
    if (GuiSystem* gui = GuiSystem::Current()) {
        gui->hotControl = id;
    }
}

int GUIUtility::keyboardControl() {
    const GuiSystem* gui = GuiSystem::Current();
    return gui != nullptr ? gui->keyboardControl : 0;
}

void GUIUtility::SetKeyboardControl(int id) {
    if (GuiSystem* gui = GuiSystem::Current()) {
        gui->keyboardControl = id;
    }
}

// The focus type is ignored: each call uses up one id, whatever the control.
int GUIUtility::GetControlID(FocusType) {
    GuiSystem* gui = GuiSystem::Current();
    return gui != nullptr ? gui->NextControlId() : 0;
}

// The hint is ignored too, so ids depend on call order alone.
int GUIUtility::GetControlID(int, FocusType focus) {
    return GetControlID(focus);
}

void GUIUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
    GuiSystem* gui = GuiSystem::Current();
    if (gui == nullptr) {
        return;
    }
    // The pivot is relative to the current group, while the matrix works on coordinates with the
    // group origin added.
    const Vector2 origin = gui->groupOrigin();
    const Vector3 point{pivot.x + origin.x, pivot.y + origin.y, 0.0f};
    // Read right to left: move the pivot to zero, turn, move it back, so the pivot itself stays
    // put.
    const Matrix4x4 turn =
        Matrix4x4::TRS(point, Quaternion::Euler(0.0f, 0.0f, angle), Vector3::one) *
        Matrix4x4::Translate(-point);
    // Multiplying on the left applies the turn after the matrix already set.
    gui->SetMatrix(turn * gui->matrix());
}

void GUIUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
    GuiSystem* gui = GuiSystem::Current();
    if (gui == nullptr) {
        return;
    }
    const Vector2 origin = gui->groupOrigin();
    const Vector3 point{pivot.x + origin.x, pivot.y + origin.y, 0.0f};
    const Matrix4x4 grow = Matrix4x4::TRS(point, Quaternion::identity, {scale.x, scale.y, 1.0f}) *
                           Matrix4x4::Translate(-point);
    gui->SetMatrix(grow * gui->matrix());
}

Vector2 GUIUtility::GUIToScreenPoint(const Vector2& point) {
    const GuiSystem* gui = GuiSystem::Current();
    const Vector2 origin = gui != nullptr ? gui->groupOrigin() : Vector2::zero;
    const Matrix4x4 matrix = gui != nullptr ? gui->matrix() : Matrix4x4::identity;
    const Vector3 screen = matrix.MultiplyPoint3x4({point.x + origin.x, point.y + origin.y, 0.0f});
    // Flips y: on a screen 600 pixels high, a GUI y of 100 becomes 500.
    return {screen.x, static_cast<float>(Screen::height()) - screen.y};
}

Vector2 GUIUtility::ScreenToGUIPoint(const Vector2& point) {
    const GuiSystem* gui = GuiSystem::Current();
    const Vector2 origin = gui != nullptr ? gui->groupOrigin() : Vector2::zero;
    const Matrix4x4 matrix = gui != nullptr ? gui->matrix() : Matrix4x4::identity;
    // Undoes the flip and the matrix first; the group origin was added before the matrix, so it
    // comes off last.
    const Vector3 local = matrix.inverse().MultiplyPoint3x4(
        {point.x, static_cast<float>(Screen::height()) - point.y, 0.0f});
    return {local.x - origin.x, local.y - origin.y};
}

std::string GUIUtility::systemCopyBuffer() {
    return Clipboard::text();
}
void GUIUtility::SetSystemCopyBuffer(std::string_view text) {
    Clipboard::SetText(text);
}

} // namespace engine
