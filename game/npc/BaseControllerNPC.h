#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/npc/BaseNPC.h"

namespace engine {
class Animator;
}

// A pooled brain of an NPC, parented under the NPC's root while it runs. Its type is the one
// of the root's link that names its template.
class BaseControllerNPC : public engine::Component {
public:
    // Started by the root that switched to it: it drives that NPC, whose animator takes over
    // this brain's controller asset when one is set.
    virtual void Init(BaseNPC* controlledNPC);
    virtual void DeInit();

    [[nodiscard]] bool IsInited() const { return inited; }

    // Optional; a disabled animator that only carries the brain's controller asset.
    engine::Ptr<engine::Animator> AnimatorWithController;
    engine::Ptr<BaseNPC> CurrentControlledNpc;

protected:
    bool inited = false;
};
