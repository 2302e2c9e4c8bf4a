#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"

// The region-check object of the consent screen, kept across scene loads.
class AdManager1 : public engine::Component {
public:
    // Made on first use as the persistent object "AdManager1".
    [[nodiscard]] static AdManager1& instance();

    // Starts the region check on every call; the first call also schedules the native ad
    // every 30 s when the check has already switched ads on.
    void InitData();
    void ShowYuanSheng();

    static void RegisterMethods(engine::MethodTable& table);

    bool ShieldAddress = true;
    bool isInit = false;
    int regionChecksStarted = 0;

private:
    // The lookup itself comes with the ad services; until then ads stay off.
    engine::Routine RegionCheck();

    static engine::Ptr<AdManager1> _instance;
};
