#pragma once

#include "engine/core/Ptr.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"
#include "game/camera/Modes.h"

#include <memory>

namespace engine {
class GUISkin;
class Transform;
} // namespace engine

// The camera kit's menu for a simple body: every mode of the rig, camera effects, and the
// mouse cursor locked in the modes steered by the mouse. Every set-up stops the playing
// camera effects first.
class DummyDemo : public engine::GuiBehaviour {
public:
    using ModeType = Game::Character::Modes::Modes::Type;

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    // The mode buttons; each switches the camera to the mode of its kind.
    void Setup(ModeType type);

    engine::Ptr<engine::Transform> player;
    engine::Vector2 effectsGUIPos;
    engine::Vector2 gameModesGUIPos;
    std::shared_ptr<engine::GUISkin> skin;
    bool showEffects = false;
    bool displayEffects = false;
    bool showGameModes = false;
};
