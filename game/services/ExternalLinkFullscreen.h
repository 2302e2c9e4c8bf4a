#pragma once

#include "engine/core/Ptr.h"
#include "game/services/OfflineAdsFullscreen.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace UITemplate {
class AppInfo;
}

// The offline ad of one of our other apps, picked at random: its name, icon, screenshot,
// votes and stars; a click opens its store page.
class ExternalLinkFullscreen : public OfflineAdsFullscreen {
public:
    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    // Opens ExternalLink when it is an http or https address.
    void Click() override;
    // Shows that app.
    void ShowApp(const UITemplate::AppInfo& app);

    engine::Ptr<engine::ui::Text> TitleText;
    engine::Ptr<engine::ui::Image> Icon;
    engine::Ptr<engine::ui::Image> GameScreen;
    engine::Ptr<engine::ui::Text> VotersNumber;
    // Filled images: star i shows rate - i of itself.
    std::vector<engine::Ptr<engine::ui::Image>> stars;
    std::vector<std::shared_ptr<UITemplate::AppInfo>> appAdsList;
    std::string ExternalLink;
};
