/*
 * Opens one of two web pages and pays a bonus for the first visit. Both handlers meet in OpenPage
 * and share one stored flag, so the second page pays nothing more. The label is refreshed at the
 * start and after each click.
 */
#include "game/hud/FollowUs.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"

namespace {
constexpr const char* BonusKey = "SocialBonus";
}

void FollowUs::RegisterMethods(engine::MethodTable& table) {
    table.Add("openVkPage", &FollowUs::openVkPage);
    table.Add("openFBPage", &FollowUs::openFBPage);
    table.Add("ChangeText", &FollowUs::ChangeText);
}

bool FollowUs::BonusUsed() {
    return BaseProfile::ResolveValue<bool>(BonusKey, false);
}

void FollowUs::SetBonusUsed(bool used) {
    BaseProfile::StoreValue<bool>(used, BonusKey);
}

void FollowUs::Start() {
    ChangeText();
}

void FollowUs::openVkPage() {
    OpenPage(VkPage);
}

void FollowUs::openFBPage() {
    OpenPage(FBPage);
}

// The click alone earns the bonus; whether the browser really opened is not checked. With 500
// money and the default bonus, the first click leaves 2500 and later ones change nothing.
void FollowUs::OpenPage(const std::string& url) {
    engine::Platform::OpenURL(url);
    // Without the player's values the bonus stays to be had rather than being lost.
    if (!BonusUsed() && PlayerInfoManager::Instance() != nullptr) {
        PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + bonus);
        SetBonusUsed(true);
    }
    ChangeText();
}

void FollowUs::ChangeText() {
    if (bonusText) {
        // Fixed text: it does not follow a changed bonus.
        bonusText->SetText(BonusUsed() ? "follow us" : "follow us to get bonuses 2000");
    }
}
