#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}

// Switches the city's root object on when the scene starts.
class CityControls : public engine::Component {
public:
    void Awake() override;

    engine::Ptr<engine::GameObject> City;
};
