#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}

// Developer tool: switches the player to another model where it stands, and back.
class PlayerSwitchTest : public engine::Component {
public:
    // The buttons' handlers by name: "StartTest", "StopTest".
    static void RegisterMethods(engine::MethodTable& table);

    void StartTest();
    void StopTest();

    engine::Ptr<engine::GameObject> NewPlayerPref;
    bool testStart = false;
    bool testStop = false;
};
