#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace Game::GPS {
class GPSManager;
}

// Shows and recomputes the GPS routes only while the player is in a vehicle; sits on the GPS
// manager's object and tells the manager where the player's body stands.
class GPSEnableHelper : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    engine::Ptr<Game::GPS::GPSManager> manager;
};
