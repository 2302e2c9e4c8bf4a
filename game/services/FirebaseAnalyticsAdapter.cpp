/*
 * Overrides all five send forms so that each drops its arguments and logs the same warning. The
 * typed forms warn directly, without the base's detour through the action's name, so one call
 * leaves one warning.
 */
#include "game/services/FirebaseAnalyticsAdapter.h"

#include "engine/core/Log.h"

void FirebaseAnalyticsAdapter::NotSent() {
    engine::Log::Warning(
        "Tried to send event to FirebaseAnalytics, but firebase did not initialized");
}

void FirebaseAnalyticsAdapter::SendEvent(AnalyticEventActionType, const std::string&,
                                         const std::string&) {
    NotSent();
}

void FirebaseAnalyticsAdapter::SendEvent(AnalyticEventActionType, const std::string&, int) {
    NotSent();
}

void FirebaseAnalyticsAdapter::SendEvent(const std::string&, const std::string&,
                                         const std::string&) {
    NotSent();
}

void FirebaseAnalyticsAdapter::SendEvent(const std::string&, const std::string&, int) {
    NotSent();
}

void FirebaseAnalyticsAdapter::SendEvent(const std::string&) {
    NotSent();
}
