/*
 * Draws two toggles that unfold a list of camera mode buttons and a list of effect buttons, and
 * passes the label pressed to DemoMenu. Start looks up the player and enters the third-person
 * mode, so the camera has a known set-up before the first click. Each mode set-up asks Body()
 * again for the target, which lets it follow a change of Player or of the camera's target.
 */
#include "game/camerademo/DemoMain.h"

#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/scene/Application.h"
#include "game/camera/CameraManager.h"
#include "game/camerademo/DemoMenu.h"
#include "game/characters/Player.h"

#include <array>

namespace {

using Game::Character::CameraManager;
using ModeType = DemoMenu::ModeType;

// OnGUI compares the pressed label with these exact strings, so a renamed or added button needs a
// matching branch there.
constexpr std::array<const char*, 5> ModeLabels = {"ThirdPerson", "RTS", "RPG", "Orbit", "LookAt"};
// DemoMenu::PlayEffect looks effects up by these strings; a label it does not know plays nothing.
constexpr std::array<const char*, 8> EffectLabels = {"Earthquake", "Yes",  "No",        "FireKick",
                                                     "Stomp",      "Fall", "Explosion", "Sprint"};

} // namespace

void DemoMain::Awake() {
    engine::Application::targetFrameRate = 60;
    // engine::Random is seeded by the world, so a demo run repeats.
}

void DemoMain::Start() {
    CameraManager* manager = CameraManager::Instance();
    // A Player assigned beforehand is kept; otherwise the camera's target is searched, and Player
    // may still be null afterwards, which Body() allows for.
    if (!Player && manager != nullptr && manager->CameraTarget) {
        Player =
            manager->CameraTarget->GetComponent<Game::Character::CharacterController::Player>();
    }
    SetupThirdPerson();
}

engine::Transform* DemoMain::Body() const {
    if (Player) {
        return Player->transform();
    }
    // A scene whose body is no Player keeps the target it gave the camera.
    CameraManager* manager = CameraManager::Instance();
    return manager != nullptr ? manager->CameraTarget.get() : nullptr;
}

void DemoMain::SetupThirdPerson() {
    DemoMenu::Setup(ModeType::ThirdPerson, Body());
}

void DemoMain::SetupFPS() {
    DemoMenu::Setup(ModeType::FPS, Body());
}

void DemoMain::SetupRTS() {
    DemoMenu::Setup(ModeType::RTS, Body());
}

void DemoMain::SetupRPG() {
    DemoMenu::Setup(ModeType::RPG, Body());
}

void DemoMain::SetupOrbit() {
    DemoMenu::Setup(ModeType::Orbit, Body());
}

void DemoMain::SetupLookAt() {
    DemoMenu::Setup(ModeType::LookAt, Body());
}

void DemoMain::OnGUI() {
    const float toggleWidth = DemoMenu::ButtonWidth + 50.0f;
    displayEffects = engine::GUI::Toggle(
        engine::Rect(effectsGUIPos.x, effectsGUIPos.y, toggleWidth, DemoMenu::ButtonHeight),
        displayEffects, "Camera effects");
    showGameModes = engine::GUI::Toggle(
        engine::Rect(gameModesGUIPos.x, gameModesGUIPos.y, toggleWidth, DemoMenu::ButtonHeight),
        showGameModes, "Game modes");
    if (showGameModes) {
        // Buttons places its first entry one ButtonHeight below the given position, so the list
        // starts under the toggle drawn at that same position. An empty result, meaning no press
        // in this pass, matches none of the branches.
        const std::string_view mode = DemoMenu::Buttons(gameModesGUIPos, ModeLabels);
        if (mode == "ThirdPerson") {
            SetupThirdPerson();
        } else if (mode == "RTS") {
            SetupRTS();
        } else if (mode == "RPG") {
            SetupRPG();
        } else if (mode == "Orbit") {
            SetupOrbit();
        } else if (mode == "LookAt") {
            SetupLookAt();
        }
    }
    if (displayEffects) {
        const std::string_view effect = DemoMenu::Buttons(effectsGUIPos, EffectLabels);
        if (!effect.empty()) {
            engine::Transform* body = Body();
            // Without a body the effect is played from a default-constructed position, which
            // matters only to the explosion, the one effect that uses the origin.
            DemoMenu::PlayEffect(effect, body != nullptr ? body->position() : engine::Vector3());
        }
    }
}
