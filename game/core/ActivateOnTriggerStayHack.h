#pragma once

#include "engine/core/Component.h"

// Its presence makes the physics report trigger stays for its object (box ambient zones).
class ActivateOnTriggerStayHack : public engine::Component {
public:
    void OnTriggerStay(engine::Collider* other) override { (void)other; }
};
