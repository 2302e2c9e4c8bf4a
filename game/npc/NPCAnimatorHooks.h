#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

class SmartHumanoidAnimationController;

// On the NPC's root, beside its animator: the animator calls its root-motion and IK hooks on
// its own object only, so this hands them to the combat brain's driver. Enabled from the
// driver's Init to its DeInit; while disabled the animator moves the NPC by root motion alone.
class NPCAnimatorHooks : public engine::Component {
public:
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;

    engine::Ptr<SmartHumanoidAnimationController> Driver;
};
