#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"

// A button's handler that asks the ad facade for a rewarded video and ignores the answer.
class RewardedAds : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void ShowRewarded();
};
