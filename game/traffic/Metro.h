#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <functional>

namespace engine {
class Transform;
}
class MetroMarkForMiniMap;

namespace Game::GlobalComponent {

// A metro entrance: walking down into its trigger takes the player into the metro; a ride
// ends at its EnterPoint.
class Metro : public engine::Component {
public:
    using Callback = std::function<void()>;

    // The player must be more than this far below the station to enter.
    static constexpr float MetroHight = -2.0f;

    // Runs a station's cutscene with its end and its forced end; false when the component is
    // no cutscene. The cutscenes drive the player and stand above the city's behaviour, so
    // they install it at start-up. Without it, or without a cutscene, the way in or out
    // ends at once.
    static inline std::function<bool(engine::Component& cutscene, Callback callback,
                                     Callback forcedCallback)>
        RunCutscene;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // The station becomes the current one and its entry cutscene runs; callback at its end.
    void EnterInMetro(std::function<void()> callback);
    // Arrival here: the player at EnterPoint, the exit cutscene, out of the metro at its end.
    void ExitFromMetro();

    engine::Ptr<engine::Transform> EnterPoint;
    // The cutscenes of the way in and out.
    engine::Ptr<engine::Component> MainEnterCutsceneManager;
    engine::Ptr<engine::Component> MainExitCutsceneManager;
    engine::Ptr<MetroMarkForMiniMap> MetroMark;

private:
    static void PlayCutscene(engine::Component* cutscene, Callback callback,
                             Callback forcedCallback);

    bool registered = false;
};

} // namespace Game::GlobalComponent
