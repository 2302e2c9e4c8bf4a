#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
}
namespace Game::Character::CharacterController {
class Player;
}

namespace Game::GlobalComponent {

class Cutscene;

// Runs one cutscene: its frames one after another, each running its actions together until
// they end (or its main action ends) or its time limit aborts the whole cutscene. The end
// runs the normal callback; an abort (the limit, the player's death) the forced one. The
// cutscene panel shows in place of the HUD meanwhile.
class CutsceneManager : public engine::Component {
public:
    using Callback = std::function<void()>;
    using Player = Game::Character::CharacterController::Player;

    struct Frame {
        std::string Name;
        std::vector<engine::Ptr<Cutscene>> Scenes;
        // The frame's limit in seconds: past it the cutscene is aborted.
        float Time = 10.0f;
        // The frame ends as soon as its main action ends.
        bool EndMainAction = false;
    };

    // The metro's stations run their cutscenes through this manager.
    static void InstallMetroCutscenes();

    void Update() override;

    // Starts the cutscene; a cutscene already running is left alone and this start refused.
    void Init(Callback cb, Callback forcedCallback);
    [[nodiscard]] bool Inited() const { return init; }
    [[nodiscard]] int CurrentIndex() const { return sceneIndex; }
    // The frame now running, or none.
    [[nodiscard]] const Frame* CurrentFrame() const;
    // An action ended itself: the frame stops with its main action (when the frame says so)
    // or once none of its actions plays.
    void CheckFrame(Cutscene* action);
    // The current frame's actions end; the next frame starts, or the cutscene ends.
    void StopFrame();
    // The normal end.
    void StopScene();
    // The abort: the forced callback, every action ended.
    void StopAllFrame();

    std::vector<Frame> Scenes;
    bool ForcedStop = false;
    Callback callback;
    Callback fCallback;
    int sceneIndex = 0;
    bool init = false;
    engine::Ptr<engine::Animator> prevPanel;
    engine::Ptr<Player> player;
    float timer = 0.0f;

private:
    void StartMove();
    [[nodiscard]] bool AnyPlaying(const Frame& frame) const;
    // The end of a run: the panel back and no more watching the player's death.
    void Finish();

    // While a frame's actions start, an action that ends at once only marks the frame to be
    // checked once they all have started.
    bool starting = false;
    bool mainEnded = false;
};

} // namespace Game::GlobalComponent
