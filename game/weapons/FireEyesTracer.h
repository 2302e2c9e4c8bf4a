#pragma once

#include "engine/core/Ptr.h"
#include "game/weapons/LaserTracer.h"

// The eye laser's tracer: the same beam from both eyes, each with its own jitter.
class FireEyesTracer : public LaserTracer {
public:
    void OnDisable() override;
    void Update() override;
    void ShootLaser() override;

    engine::Ptr<engine::LineRenderer> secondLaser;
};
