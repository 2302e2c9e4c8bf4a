#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Projector;
}

// The demo's ground marker: a projected circle at a clicked point that pulses twice as it
// shrinks.
class RTSProjector : public engine::Component {
public:
    [[nodiscard]] static RTSProjector* Instance();

    void Awake() override;
    void Update() override;

    void Project(const engine::Vector3& pos, const engine::Color& color);
    void Enable();
    void Disable();

    float AnimTimeout = 0.5f;
    float Distance = 2.0f;
    float FovMax = 30.0f;
    float FovMin = 10.0f;

private:
    static engine::Ptr<RTSProjector> instance;
    engine::Ptr<engine::Projector> projector;
    float timeout = 0.0f;
};
