#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/camera/Modes.h"
#include "game/input/GameInput.h"

#include <memory>
#include <span>
#include <string_view>

namespace engine {
class GUISkin;
class Transform;
} // namespace engine

// What the demo menus share: switching the camera mode with its input preset and the ground
// marker, and playing camera effects by their button labels.
namespace DemoMenu {

using ModeType = Game::Character::Modes::Modes::Type;
using Preset = Game::Character::Input::InputPreset;

inline constexpr float ButtonWidth = 100.0f;
inline constexpr float ButtonHeight = 30.0f;

// Makes `target` the camera target; nothing without one.
void Target(engine::Transform* target);
// Selects the input preset and, on a device, loads its touch layout.
void SelectPreset(Preset preset);
// Switches the camera to the rig's mode of that type; a rig without one keeps its mode and a
// warning is logged.
void SwitchMode(ModeType type);
void Projector(bool on);

// The set-up of a mode button: the target (except for the orbit viewer, which keeps its
// look point), the mode, and for the kinds that have one the input preset and the ground
// marker; the orbit viewer hides the crosshair.
void Setup(ModeType type, engine::Transform* target);

// Creates and plays the camera effect of a button label; "Fall" lands at 2 m/s and
// "Explosion" goes off within 2 m of `origin`.
void PlayEffect(std::string_view label, const engine::Vector3& origin);

// Buttons stacked below `position`; the label of the one pressed in this pass, else empty.
std::string_view Buttons(const engine::Vector2& position, std::span<const char* const> labels);

// The set-up of the menus for a simple body: the camera effects stop, then Setup, and the
// cursor locks in the third-person and first-person modes and unlocks in the RTS, RPG and
// orbit ones.
void SetupWithCursor(ModeType type, engine::Transform* body);
// The mode buttons of `labels` (mode kind names) below `position`; the one pressed runs
// SetupWithCursor.
void ModeButtons(const engine::Vector2& position, std::span<const char* const> labels,
                 engine::Transform* body);

// Draws with a skin (when set) until the scope ends, then puts the previous one back.
class SkinScope {
public:
    explicit SkinScope(const std::shared_ptr<engine::GUISkin>& skin);
    ~SkinScope();
    SkinScope(const SkinScope&) = delete;
    SkinScope& operator=(const SkinScope&) = delete;

private:
    std::shared_ptr<engine::GUISkin> previous;
    bool set;
};

} // namespace DemoMenu
