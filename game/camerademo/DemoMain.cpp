#include "game/camerademo/DemoMain.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "engine/scene/Application.h"
#include "game/camera/CameraEffects.h"
#include "game/camera/CameraManager.h"
#include "game/camera/EffectManager.h"
#include "game/camera/ExplosionCFX.h"
#include "game/camera/Fall.h"
#include "game/camerademo/RTSProjector.h"
#include "game/characters/Player.h"
#include "game/characters/TargetManager.h"
#include "game/input/InputManager.h"

#include <array>
#include <utility>

namespace {

using Game::Character::CameraManager;
using Game::Character::Effects::CameraEffects;
using Game::Character::Effects::EffectManager;
using Preset = Game::Character::Input::InputPreset;

constexpr float ButtonWidth = 100.0f;
constexpr float ButtonHeight = 30.0f;

void SelectPreset(Preset preset) {
    if (auto* input = Game::Character::Input::InputManager::Instance()) {
        input->SetInputPreset(preset);
    }
}

void Projector(bool on) {
    if (RTSProjector* projector = RTSProjector::Instance()) {
        on ? projector->Enable() : projector->Disable();
    }
}

} // namespace

void DemoMain::Awake() {
    engine::Application::targetFrameRate = 60;
    // engine::Random is seeded by the world, so a demo run repeats.
}

void DemoMain::Start() {
    CameraManager* manager = CameraManager::Instance();
    if (!Player && manager != nullptr && manager->CameraTarget) {
        Player =
            manager->CameraTarget->GetComponent<Game::Character::CharacterController::Player>();
    }
    SetupThirdPerson();
}

namespace {
void Target(Game::Character::CharacterController::Player* player) {
    CameraManager* manager = CameraManager::Instance();
    if (manager != nullptr && player != nullptr) {
        manager->SetCameraTarget(player->transform());
    }
}
} // namespace

void DemoMain::SetupThirdPerson() {
    Target(Player.get());
    SelectPreset(Preset::ThirdPerson);
    Projector(false);
}

void DemoMain::SetupFPS() {
    Target(Player.get());
    SelectPreset(Preset::FPS);
    Projector(false);
}

void DemoMain::SetupRTS() {
    Target(Player.get());
    SelectPreset(Preset::RTS);
    Projector(true);
}

void DemoMain::SetupRPG() {
    Target(Player.get());
    SelectPreset(Preset::RPG);
    Projector(true);
}

void DemoMain::SetupOrbit() {
    SelectPreset(Preset::Orbit);
    Projector(false);
    if (auto* targets = TargetManager::Instance()) {
        targets->HideCrosshair = true;
    }
}

void DemoMain::OnGUI() {
    displayEffects = engine::GUI::Toggle(
        engine::Rect(effectsGUIPos.x, effectsGUIPos.y, ButtonWidth + 50.0f, ButtonHeight),
        displayEffects, "Camera effects");
    showGameModes = engine::GUI::Toggle(
        engine::Rect(gameModesGUIPos.x, gameModesGUIPos.y, ButtonWidth + 50.0f, ButtonHeight),
        showGameModes, "Game modes");
    if (showGameModes) {
        const std::array<std::pair<const char*, void (DemoMain::*)()>, 5> modes = {{
            {"ThirdPerson", &DemoMain::SetupThirdPerson},
            {"RTS", &DemoMain::SetupRTS},
            {"RPG", &DemoMain::SetupRPG},
            {"Orbit", &DemoMain::SetupOrbit},
            {"LookAt", &DemoMain::SetupLookAt},
        }};
        float y = gameModesGUIPos.y + ButtonHeight;
        for (const auto& [label, setup] : modes) {
            if (engine::GUI::Button(engine::Rect(gameModesGUIPos.x, y, ButtonWidth, ButtonHeight),
                                    label)) {
                (this->*setup)();
            }
            y += ButtonHeight;
        }
    }
    EffectManager* effects = EffectManager::Instance();
    if (!displayEffects || effects == nullptr) {
        return;
    }
    const std::array<const char*, 8> labels = {"Earthquake", "Yes",  "No",        "FireKick",
                                               "Stomp",      "Fall", "Explosion", "Sprint"};
    float y = effectsGUIPos.y + ButtonHeight;
    for (const char* label : labels) {
        const bool pressed =
            engine::GUI::Button(engine::Rect(effectsGUIPos.x, y, ButtonWidth, ButtonHeight), label);
        y += ButtonHeight;
        if (!pressed) {
            continue;
        }
        const std::string name = label;
        if (name == "Fall") {
            auto* fall = effects->Create<Game::Character::Effects::Fall>();
            fall->ImpactVelocity = 2.0f;
            fall->Play();
        } else if (name == "Explosion") {
            auto* explosion = effects->Create<Game::Character::Effects::ExplosionCFX>();
            if (Player) {
                explosion->position =
                    Player->transform()->position() + engine::Random::insideUnitSphere() * 2.0f;
            }
            explosion->Play();
        } else {
            const CameraEffects::Type type = name == "Earthquake" ? CameraEffects::Type::Earthquake
                                             : name == "Yes"      ? CameraEffects::Type::Yes
                                             : name == "No"       ? CameraEffects::Type::No
                                             : name == "FireKick" ? CameraEffects::Type::FireKick
                                             : name == "Stomp"    ? CameraEffects::Type::Stomp
                                                               : CameraEffects::Type::SprintShake;
            if (auto* effect = effects->Create(type)) {
                effect->Play();
            }
        }
    }
}
