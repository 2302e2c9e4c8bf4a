#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"

#include <vector>

// Hides models while the player sits in a vehicle and shows them again when the player
// gets out.
class HideMe : public engine::Component {
public:
    void Update() override;

    std::vector<engine::Ptr<engine::GameObject>> Models;
    bool isHiden = false;

private:
    void SetModelsActive(bool active);
};
