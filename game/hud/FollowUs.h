#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <string>

namespace engine::ui {
class Text;
}

// The menu's follow-us widget: two buttons open the makers' pages in the browser, and the
// first use of either pays a one-time money bonus, remembered in the save store.
class FollowUs : public engine::Component {
public:
    int bonus = 2000;
    engine::Ptr<engine::ui::Text> bonusText;
    // The two pages (configuration).
    std::string VkPage;
    std::string FBPage;

    // "SocialBonus": the bonus was granted. Not part of the new-game reset.
    [[nodiscard]] static bool BonusUsed();
    static void SetBonusUsed(bool used);

    void Start() override;

    void openVkPage();
    void openFBPage();
    void ChangeText();

    static void RegisterMethods(engine::MethodTable& table);

private:
    void OpenPage(const std::string& url);
};
