#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

// The help-offer manager of a scene. For now only its timer length; the offers come with
// the ad services.
class HelpfullAdsManager : public engine::Component {
public:
    // Logs "HelpfullAdsManager is not initialized" and returns null when none is set.
    [[nodiscard]] static HelpfullAdsManager* Instance();

    void Awake() override;

    float HelpTimerLength = 0.0f;

private:
    static engine::Ptr<HelpfullAdsManager> instance;
};
