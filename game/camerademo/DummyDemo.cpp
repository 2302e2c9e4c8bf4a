/*
 * Offers the camera modes and effects as two fold-out button lists, leaving the work to DemoMenu.
 * Start falls back to the camera's target when no player is assigned and then enters the
 * third-person mode. Mode changes go through DemoMenu::SetupWithCursor, both from Setup and from
 * the buttons, so effects and cursor are handled alike.
 */
#include "game/camerademo/DummyDemo.h"

#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/scene/Application.h"
#include "game/camera/CameraManager.h"
#include "game/camerademo/DemoMenu.h"

#include <array>

namespace {

using ModeType = DummyDemo::ModeType;

constexpr std::array<const char*, 8> ModeLabels = {"ThirdPerson", "RTS",  "RPG", "Orbit",
                                                   "LookAt",      "Dead", "FPS", "Debug"};
constexpr std::array<const char*, 7> EffectLabels = {"Earthquake", "Yes",  "No",       "FireKick",
                                                     "Stomp",      "Fall", "Explosion"};
} // namespace

void DummyDemo::Awake() {
    engine::Application::targetFrameRate = 60;
    // engine::Random is seeded by the world, so a demo run repeats.
}

void DummyDemo::Start() {
    if (!player) {
        // Without a camera manager player stays null; DemoMenu::Target ignores a null target, so
        // the menu still works.
        if (auto* manager = Game::Character::CameraManager::Instance()) {
            player = manager->CameraTarget.get();
        }
    }
    Setup(ModeType::ThirdPerson);
}

void DummyDemo::Setup(ModeType type) {
    DemoMenu::SetupWithCursor(type, player.get());
}

void DummyDemo::OnGUI() {
    // Must come first and stay a named local: it skins the toggles and buttons below until OnGUI
    // returns, whereas an unnamed temporary would end at once.
    const DemoMenu::SkinScope scope(skin);
    const float toggleWidth = DemoMenu::ButtonWidth + 50.0f;
    displayEffects = engine::GUI::Toggle(
        engine::Rect(effectsGUIPos.x, effectsGUIPos.y, toggleWidth, DemoMenu::ButtonHeight),
        displayEffects, "Camera effects");
    showGameModes = engine::GUI::Toggle(
        engine::Rect(gameModesGUIPos.x, gameModesGUIPos.y, toggleWidth, DemoMenu::ButtonHeight),
        showGameModes, "Camera modes");
    if (showGameModes) {
        DemoMenu::ModeButtons(gameModesGUIPos, ModeLabels, player.get());
    }
    if (displayEffects) {
        const std::string_view effect = DemoMenu::Buttons(effectsGUIPos, EffectLabels);
        if (!effect.empty()) {
            // The position serves as the centre of the explosion; without a player a default
            // vector is passed.
            DemoMenu::PlayEffect(effect, player ? player->position() : engine::Vector3());
        }
    }
}
