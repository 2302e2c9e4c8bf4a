#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <functional>

namespace engine {
class Transform;
}
namespace Game::GlobalComponent {
class CutsceneManager;
}
class MetroMarkForMiniMap;

namespace Game::GlobalComponent {

// A metro entrance: walking down into its trigger takes the player into the metro; a ride
// ends at its EnterPoint.
class Metro : public engine::Component {
public:
    // The player must be more than this far below the station to enter.
    static constexpr float MetroHight = -2.0f;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The station becomes the current one and its entry cutscene runs; callback at its end.
    void EnterInMetro(std::function<void()> callback);
    // Arrival here: the player at EnterPoint, the exit cutscene, out of the metro at its end.
    void ExitFromMetro();

    engine::Ptr<engine::Transform> EnterPoint;
    engine::Ptr<CutsceneManager> MainEnterCutsceneManager;
    engine::Ptr<CutsceneManager> MainExitCutsceneManager;
    engine::Ptr<MetroMarkForMiniMap> MetroMark;

private:
    bool registered = false;
};

} // namespace Game::GlobalComponent
