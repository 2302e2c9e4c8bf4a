/*
 * Fills a fullscreen offline ad with one app drawn from the list and opens its link on a click.
 * Start makes the draw, and ShowApp copies the app's data into the widgets that are set and stores
 * the link for Click.
 */
#include "game/services/ExternalLinkFullscreen.h"

#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AppInfo.h"

#include <algorithm>
#include <string>

void ExternalLinkFullscreen::RegisterMethods(engine::MethodTable& table) {
    OfflineAdsFullscreen::RegisterMethods(table);
    table.Add("Click", &ExternalLinkFullscreen::Click);
}

void ExternalLinkFullscreen::Start() {
    std::vector<const UITemplate::AppInfo*> apps;
    // Null entries are left out before the draw, so they cannot be picked. With no app left, the
    // widgets and the link stay as they were.
    for (const auto& app : appAdsList) {
        if (app) {
            apps.push_back(app.get());
        }
    }
    if (apps.empty()) {
        return;
    }
    ShowApp(
        *apps[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(apps.size())))]);
}

void ExternalLinkFullscreen::ShowApp(const UITemplate::AppInfo& app) {
    if (TitleText) {
        TitleText->SetText(app.name);
    }
    if (Icon) {
        Icon->SetSprite(app.icon);
    }
    if (GameScreen) {
        GameScreen->SetSprite(app.fullScreenSplash);
    }
    if (VotersNumber) {
        VotersNumber->SetText(std::to_string(app.feedbackCount));
    }
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (stars[i]) {
            // A rate of 3.5 fills stars 0 to 2, half fills star 3, and gives star 4 -0.5, clamped
            // to 0.
            stars[i]->SetFillAmount(std::clamp(app.rate - static_cast<float>(i), 0.0f, 1.0f));
        }
    }
    ExternalLink = app.packageName;
}

void ExternalLinkFullscreen::Click() {
    // The platform refuses (and logs) anything but http and https.
    if (!ExternalLink.empty()) {
        engine::Platform::OpenURL(ExternalLink);
    }
}
