#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

#include <string>
#include <vector>

// The region-check object of the consent screen, kept across scene loads. Its flag only
// decides whether it schedules an interstitial every 30 s.
class AdManager1 : public engine::Component {
public:
    // Made on first use as the persistent object "AdManager1".
    [[nodiscard]] static AdManager1& instance();

    void Awake() override;
    // Starts the region check on every call; schedules the interstitial every 30 s only when
    // the flag is already clear at the call (so never before a check has answered).
    void InitData();
    void ShowYuanSheng();

    static void RegisterMethods(engine::MethodTable& table);

    bool ShieldAddress = true;
    std::string GetjsonText;
    bool isInit = false;
    // Cities without ads (configuration).
    std::vector<std::string> PinBiAddress;
    int regionChecksStarted = 0;

private:
    static engine::Ptr<AdManager1> _instance;
};
