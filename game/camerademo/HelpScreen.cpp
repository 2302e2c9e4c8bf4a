/*
 * Draws the help overlay in immediate mode, so each GUI pass reads the toggles, looks up the
 * camera's current mode and draws the boxes afresh. The H key and the Help toggle change the same
 * `show` flag, one from Update and the other from OnGUI. The help text is rebuilt only when the
 * mode differs from the one it was last built for. A missing camera manager or mode is allowed and
 * counts as mode None.
 */
#include "game/camerademo/HelpScreen.h"

#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CameraMode.h"
#include "game/camerademo/DemoMenu.h"
#include "game/characters/Player.h"

namespace {

using Game::Character::CameraManager;
using ModeType = Game::Character::Modes::Modes::Type;

constexpr float BoxWidth = 300.0f;
constexpr float HelpHeight = 200.0f;
constexpr float DeathHeight = 50.0f;

// The camera target may be something other than a player, so a target without a Player component
// counts as not dead, as does a missing manager or target.
bool TargetIsDeadPlayer() {
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr || !manager->CameraTarget) {
        return false;
    }
    const auto* player =
        manager->CameraTarget->GetComponent<Game::Character::CharacterController::Player>();
    return player != nullptr && player->Dead;
}

} // namespace

void HelpScreen::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::H)) {
        show = !show;
    }
}

void HelpScreen::Show(bool /*dieInfo*/) {
    show = true;
}

// The text starts with the window keys shared by all modes and adds the part of the given mode. A
// mode without a case, such as None, gets the shared lines alone.
std::string HelpScreen::HelpText(ModeType mode) {
    std::string text = "Press Tab to lock mouse cursor\nPress Escape to unlock it\n"
                       "Press 'H' to show/hide this window\n\n";
    switch (mode) {
    case ModeType::ThirdPerson:
        text += "WASD - move around the scene\n"
                "Right mouse button - Aim\n"
                "Left mouse button - Shoot\n"
                "Space - jump\n"
                "C - crouch\n"
                "LShift - Sprint\n"
                "CapsLock - Walk\n"
                "----------------------------\n"
                "You can use gamepad as well!\n";
        break;
    case ModeType::RTS:
    case ModeType::RPG:
        text += "Use Right mouse button to set waypoint position.\n"
                "Use Right mouse button to attack enemies.\n";
        // RTS and RPG share one case because their controls differ only in moving the camera,
        // which is added here between the common lines.
        if (mode == ModeType::RTS) {
            text += "To move the camera move your mouse to screen.\nborder, use WSAD or drag "
                    "the scene.\n";
        }
        text += "Use Mouse scrollwheel to zoom the camera.\n"
                "Use '[' and ']' to rotate the camera.\n";
        break;
    case ModeType::LookAt:
        text += "Randomly choose camera position and target.\n"
                "You can click on LookAt button again to repeat\nthe process.\n";
        break;
    case ModeType::Orbit:
        text += "Use Right mouse button to rotate the camera.\n"
                "Use Left right mouse button to pan the camera.\n"
                "Use Mouse scrollwheel to zoom the camera.\n"
                "Use Middle mouse double-click button to reset camera target\n";
        break;
    case ModeType::Dead:
        text += "Camera without controls, just rotating around\ncharacter.\n";
        break;
    default:
        break;
    }
    return text;
}

void HelpScreen::OnGUI() {
    const DemoMenu::SkinScope scope(skin);
    show = engine::GUI::Toggle(engine::Rect(guiPos.x, guiPos.y, 100.0f, 30.0f), show, helpLabel);
    CameraManager* manager = CameraManager::Instance();
    Game::Character::Modes::CameraMode* mode =
        manager != nullptr ? manager->GetCurrentCameraMode() : nullptr;
    showLiveGUI = engine::GUI::Toggle(
        engine::Rect(showLiveGUIPos.x, showLiveGUIPos.y, 150.0f, 30.0f), showLiveGUI, liveLabel);
    // Written every pass, so that a mode switched to later gets the panel too.
    if (mode != nullptr) {
        mode->EnableLiveGUI = showLiveGUI;
    }

    // The style is a copy, so the font size and alignment set here stay out of the skin's own box
    // style.
    engine::GUIStyle style = engine::GUI::skin()->box;
    style.fontSize = 12;
    style.alignment = engine::TextAnchor::MiddleLeft;
    const float top = guiPos.y + 30.0f;
    if (show) {
        const ModeType type = mode != nullptr ? mode->Type() : ModeType::None;
        // `helpMode` starts empty and so equals no mode, not even None; the first pass that shows
        // the box therefore builds the text. While the box is hidden a mode change goes unnoticed,
        // and the comparison catches up when it is shown again.
        if (helpMode != type) {
            helpMode = type;
            help.text = HelpText(type);
        }
        engine::GUI::Box(engine::Rect(guiPos.x, top, BoxWidth, HelpHeight), help, &style);
    }
    // This note does not depend on `show`. It uses the same corner as the help box and is drawn
    // after it.
    if (TargetIsDeadPlayer()) {
        engine::GUI::Box(engine::Rect(guiPos.x, top, BoxWidth, DeathHeight), deathLabel, &style);
    }
}
