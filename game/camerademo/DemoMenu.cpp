/*
 * Carries out what the demo menus ask for: a mode change passes through Setup, which sets the
 * camera target, the mode, the input preset and the ground marker in that order. SetupWithCursor
 * wraps Setup with stopping effects and locking the cursor, and ModeButtons maps a pressed label
 * to that call. The work goes to singletons that may be absent from a scene, so each step checks
 * its own and skips just its part when there is none.
 */
#include "game/camerademo/DemoMenu.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gui/GUI.h"
#include "engine/math/Rect.h"
#include "game/camera/CameraManager.h"
#include "game/camera/CursorLocking.h"
#include "game/camera/EffectManager.h"
#include "game/camera/ExplosionCFX.h"
#include "game/camera/Fall.h"
#include "game/camerademo/RTSProjector.h"
#include "game/characters/TargetManager.h"
#include "game/input/InputManager.h"
#include "game/input/MobileControls.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace DemoMenu {

namespace {

using Game::Character::CameraManager;
using Game::Character::Effects::CameraEffects;
using Game::Character::Effects::EffectManager;

// Kinds without a preset, such as LookAt and Dead, give nullopt, and Setup then leaves both the
// input preset and the ground marker as they were.
std::optional<Preset> PresetOf(ModeType type) {
    switch (type) {
    case ModeType::ThirdPerson:
        return Preset::ThirdPerson;
    case ModeType::FPS:
        return Preset::FPS;
    case ModeType::RTS:
        return Preset::RTS;
    case ModeType::RPG:
        return Preset::RPG;
    case ModeType::Orbit:
        return Preset::Orbit;
    default:
        return std::nullopt;
    }
}

// ModeButtons finds the mode for a label here, so a label must match one of these names exactly;
// one without an entry draws a button that does nothing.
constexpr std::array<std::pair<std::string_view, ModeType>, 8> Kinds = {{
    {"ThirdPerson", ModeType::ThirdPerson},
    {"RTS", ModeType::RTS},
    {"RPG", ModeType::RPG},
    {"Orbit", ModeType::Orbit},
    {"LookAt", ModeType::LookAt},
    {"Dead", ModeType::Dead},
    {"FPS", ModeType::FPS},
    {"Debug", ModeType::Debug},
}};

} // namespace

void Target(engine::Transform* target) {
    CameraManager* manager = CameraManager::Instance();
    if (manager != nullptr && target != nullptr) {
        manager->SetCameraTarget(target);
    }
}

void SelectPreset(Preset preset) {
    auto* input = Game::Character::Input::InputManager::Instance();
    if (input == nullptr) {
        return;
    }
    input->SetInputPreset(preset);
    using Layout = Game::Character::Input::MobileControls::Layout;
    // Stays empty for a preset without a touch layout, and the layout on screen is then kept.
    std::optional<Layout> layout;
    switch (preset) {
    case Preset::ThirdPerson:
        layout = Layout::ThirdPerson;
        break;
    case Preset::FPS:
        layout = Layout::FPS;
        break;
    case Preset::RTS:
        layout = Layout::RTS;
        break;
    case Preset::RPG:
        layout = Layout::RPG;
        break;
    case Preset::Orbit:
        layout = Layout::Orbit;
        break;
    default:
        break;
    }
    // On a device the kit's presets read the touch controls: the preset's layout comes along.
    if (layout && input->MobileInput) {
        if (auto* controls = Game::Character::Input::MobileControls::Instance()) {
            controls->LoadLayout(*layout);
        }
    }
}

void SwitchMode(ModeType type) {
    CameraManager* manager = CameraManager::Instance();
    if (manager == nullptr) {
        return;
    }
    // A runtime_error from SetMode ends here as a warning, so Setup still goes on to choose the
    // preset and marker for the requested type.
    try {
        manager->SetMode(type, false);
    } catch (const std::runtime_error& error) {
        engine::Log::Warning(std::string("Demo menu: ") + error.what());
    }
}

void Projector(bool on) {
    if (RTSProjector* projector = RTSProjector::Instance()) {
        on ? projector->Enable() : projector->Disable();
    }
}

void Setup(ModeType type, engine::Transform* target) {
    // The target goes in before SwitchMode, so the new mode starts with the right target already
    // set.
    if (type != ModeType::Orbit) {
        Target(target);
    }
    SwitchMode(type);
    if (const std::optional<Preset> preset = PresetOf(type)) {
        SelectPreset(*preset);
        // RTS and RPG turn the marker on, while the other kinds with a preset turn it off, which
        // clears it when leaving a click-to-move mode.
        Projector(type == ModeType::RTS || type == ModeType::RPG);
    }
    if (type == ModeType::Orbit) {
        if (auto* targets = TargetManager::Instance()) {
            targets->HideCrosshair = true;
        }
    }
}

void PlayEffect(std::string_view label, const engine::Vector3& origin) {
    EffectManager* effects = EffectManager::Instance();
    if (effects == nullptr) {
        return;
    }
    if (label == "Fall") {
        // Fall and Explosion are created by their concrete class because a field of each must be
        // set before Play; the remaining effects need no set-up and go through the table below.
        auto* fall = effects->Create<Game::Character::Effects::Fall>();
        fall->ImpactVelocity = 2.0f;
        fall->Play();
        return;
    }
    if (label == "Explosion") {
        auto* explosion = effects->Create<Game::Character::Effects::ExplosionCFX>();
        // The random offset is at most 1 long before scaling, so an origin of (10, 0, 0) puts the
        // blast somewhere between x 8 and x 12.
        explosion->position = origin + engine::Random::insideUnitSphere() * 2.0f;
        explosion->Play();
        return;
    }
    static constexpr std::array<std::pair<std::string_view, CameraEffects::Type>, 6> kinds = {{
        {"Earthquake", CameraEffects::Type::Earthquake},
        {"Yes", CameraEffects::Type::Yes},
        {"No", CameraEffects::Type::No},
        {"FireKick", CameraEffects::Type::FireKick},
        {"Stomp", CameraEffects::Type::Stomp},
        {"Sprint", CameraEffects::Type::SprintShake},
    }};
    for (const auto& [name, type] : kinds) {
        if (name == label) {
            if (auto* effect = effects->Create(type)) {
                effect->Play();
            }
            return;
        }
    }
}

// The returned view points into the caller's label text, so that text must outlive its use; the
// menus pass string literals.
std::string_view Buttons(const engine::Vector2& position, std::span<const char* const> labels) {
    std::string_view pressed;
    // Leaves one row free for the toggle: with position.y at 40 the buttons sit at 70, 100, 130
    // and so on.
    float y = position.y + ButtonHeight;
    for (const char* label : labels) {
        if (engine::GUI::Button(engine::Rect(position.x, y, ButtonWidth, ButtonHeight), label)) {
            // The loop goes on after a press, because an immediate-mode GUI needs the same
            // controls issued in every pass.
            pressed = label;
        }
        y += ButtonHeight;
    }
    return pressed;
}

void SetupWithCursor(ModeType type, engine::Transform* body) {
    if (EffectManager* effects = EffectManager::Instance()) {
        // Effects stop before the mode changes, so a shake begun in the old mode does not carry on
        // in the new one.
        effects->StopAll();
    }
    Setup(type, body);
    switch (type) {
    case ModeType::ThirdPerson:
    case ModeType::FPS:
        Game::Character::Utils::CursorLocking::Lock();
        break;
    case ModeType::RTS:
    case ModeType::RPG:
    case ModeType::Orbit:
        Game::Character::Utils::CursorLocking::Unlock();
        break;
    // The LookAt, Dead and Debug kinds leave the cursor as the previous mode set it.
    default:
        break;
    }
}

void ModeButtons(const engine::Vector2& position, std::span<const char* const> labels,
                 engine::Transform* body) {
    const std::string_view pressed = Buttons(position, labels);
    if (pressed.empty()) {
        return;
    }
    for (const auto& [name, type] : Kinds) {
        if (name == pressed) {
            SetupWithCursor(type, body);
        }
    }
}

// The current skin is saved in the initializer list, before the body replaces it. With a null skin
// the scope changes nothing, and the destructor then restores nothing either.
SkinScope::SkinScope(const std::shared_ptr<engine::GUISkin>& skin)
    : previous(engine::GUI::skin()), set(skin != nullptr) {
    if (set) {
        engine::GUI::SetSkin(skin);
    }
}

// Runs on every way out of the scope, early returns included, so a skin cannot leak into GUI drawn
// later by other components.
SkinScope::~SkinScope() {
    if (set) {
        engine::GUI::SetSkin(previous);
    }
}

} // namespace DemoMenu
