#pragma once

#include "engine/core/Component.h"

// Base of the pooled one-shot effects: taken from a pool, started, and back in the pool.
class Effect : public engine::Component {
public:
    virtual void Init() {}
    virtual void DeInit() {}
};
