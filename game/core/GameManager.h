#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/ControlsType.h"

#include <vector>

// The global flags: the debug-output switch and the transformer variant of the game.
class GameManager : public engine::Component {
public:
    // Gates the components' debug logs; errors and warnings of the core do not depend on it.
    static bool ShowDebugs;

    // The stored manager, else the first one found in the loaded scenes; null when none.
    [[nodiscard]] static GameManager* Instance();

    void Awake() override;

    // Editor settings.
    bool IsTransformersGame = false;
    std::vector<ControlsType> TransformationTypes;

private:
    static engine::Ptr<GameManager> instance;
};
