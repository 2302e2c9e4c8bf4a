/*
 * Publishes ShowRewarded by name; its empty callback means no reward is granted here.
 */
#include "game/services/RewardedAds.h"

#include "game/services/AdsManager.h"

void RewardedAds::RegisterMethods(engine::MethodTable& table) {
    table.Add("ShowRewarded", &RewardedAds::ShowRewarded);
}

void RewardedAds::ShowRewarded() {
    AdsManager::ShowRewardAd([](AdsResult) {});
}
