#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

// A vehicle's sound set: the gear shift and one engine loop per gear.
class VehicleSound : public engine::Component {
public:
    std::shared_ptr<engine::AudioClip> GearShiftSound;
    std::vector<std::shared_ptr<engine::AudioClip>> EngineSounds;
};
