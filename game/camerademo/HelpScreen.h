#pragma once

#include "engine/gui/GUIContent.h"
#include "engine/gui/GuiBehaviour.h"
#include "engine/math/Vector2.h"
#include "game/camera/Modes.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class GUISkin;
}

// The camera kit's help overlay: the controls of the current camera mode (H shows and hides
// it), a switch for the mode's live configuration panel, and a note when the camera's
// player is dead.
class HelpScreen : public engine::GuiBehaviour {
public:
    static constexpr const char* DeathText = "Press 'R' to resurect player.";

    void Update() override;
    void OnGUI() override;

    // Shows the help box; the argument is not used.
    void Show(bool dieInfo);
    // The help box's text for a camera mode.
    [[nodiscard]] static std::string HelpText(Game::Character::Modes::Modes::Type mode);

    engine::Vector2 guiPos;
    engine::Vector2 showLiveGUIPos;
    std::shared_ptr<engine::GUISkin> skin;
    bool show = true;
    bool showLiveGUI = false;

private:
    // What each pass draws, built once; the help text again when the mode changes.
    engine::GUIContent helpLabel{"Help"};
    engine::GUIContent liveLabel{"Live configuration"};
    engine::GUIContent deathLabel{DeathText};
    engine::GUIContent help;
    std::optional<Game::Character::Modes::Modes::Type> helpMode;
};
