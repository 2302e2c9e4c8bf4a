/*
 * Assembles the advertising screens and the offers of help in exchange for a video. RegisterAds
 * stores two promoted apps as data and a template for the full-screen overlay, whose controller
 * takes its unit identifiers from GameSettings. BuildAds then instantiates that overlay and lays
 * out the banner strip and main area under the given parent, so registration must come before it.
 * BuildHelpOffers is independent of both and hangs one object per offer under a shared manager.
 * Overlay screens start inactive and are reached through the references stored on the controller
 * and its helpers.
 */
#include "content/scenes/Ads.h"

#include "content/GameSettings.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scene/AmmoAds.h"
#include "game/scene/HealingAds.h"
#include "game/scene/MoneyAds.h"
#include "game/scene/RepairAds.h"
#include "game/scene/RessurectAds.h"
#include "game/scene/SecondBreathAds.h"
#include "game/scene/TimeAds.h"
#include "game/services/AdsController.h"
#include "game/services/AdsLoadingScreenView.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsPrefabController.h"
#include "game/services/AppInfo.h"
#include "game/services/ExternalLinkFullscreen.h"
#include "game/services/OfflineAdsBanner.h"
#include "game/services/OfflineAdsFullscreen.h"
#include "game/services/WaitingPanelGifAnimator.h"
#include "game/ui/HelpfullAdsManager.h"

#include <memory>
#include <string>

namespace content::scenes {

namespace {

using engine::GameObject;
using engine::RectTransform;

// Above the HUD, its dialog and the tap screen: an ad covers everything.
constexpr int AdsSortingOrder = 200;
// The help offers' cooldown in seconds of game time.
constexpr float HelpCooldown = 120.0f;

// The colour goes into a solid sprite, not into the image's tint, so a component that later swaps
// the sprite shows its picture untinted by this colour.
engine::ui::Image* Picture(engine::Scene& scene, const char* name, GameObject* parent,
                           const engine::Vector2& position, const engine::Vector2& size,
                           const engine::Color& color) {
    auto* image = ui::Panel(scene, name, parent, position, size)->AddComponent<engine::ui::Image>();
    image->SetSprite(ui::SolidSprite(color));
    return image;
}

// The label is created without text; whoever receives the pointer is expected to fill it.
engine::ui::Text* Words(engine::Scene& scene, const char* name, GameObject* parent,
                        const engine::Vector2& position, const engine::Vector2& size) {
    auto* text = ui::Panel(scene, name, parent, position, size)->AddComponent<engine::ui::Text>();
    text->fontSize = 32;
    return text;
}

std::shared_ptr<engine::DataAsset> App(const char* name, int votes, float rate,
                                       const engine::Color& color, const char* link) {
    auto app = std::make_shared<UITemplate::AppInfo>();
    app->name = name;
    app->feedbackCount = votes;
    app->rate = rate;
    app->icon = ui::SolidSprite(color);
    app->fullScreenSplash = ui::SolidSprite(color * 0.6f);
    app->bannerSplash = ui::SolidSprite(color * 0.8f);
    app->packageName = link;
    return app;
}

// The spinner's four frames: one bright quarter going round.
std::vector<std::shared_ptr<engine::Sprite>> SpinnerFrames() {
    std::vector<std::shared_ptr<engine::Sprite>> frames;
    for (int i = 0; i < 4; ++i) {
        // Each frame is one flat colour. Red and green run through 0.4, 0.6, 0.8 and 1.0 while
        // blue stays at 1, so the cycle goes from blue to white and starts again.
        const float shade = 0.4f + 0.2f * static_cast<float>(i);
        frames.push_back(ui::SolidSprite(engine::Color(shade, shade, 1.0f, 1.0f)));
    }
    return frames;
}

void Loading(engine::Scene& scene, GameObject& root, UITemplate::AdsController& controller) {
    GameObject* screen = content::ui::Stretched(scene, "Loading", &root);
    screen->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.8f));
    auto* view = screen->AddComponent<AdsLoadingScreenView>();
    // The holder sits on the overlay's root, not on the loading screen, so it stays on an active
    // object while the screen is switched off. The spinner reaches the screen through it.
    auto* holder = root.AddComponent<AdsBlockScreenHolder>();
    holder->adsBlockScreen = view;
    engine::ui::Image* wheel =
        Picture(scene, "Spinner", screen, {0.0f, 0.0f}, {96.0f, 96.0f}, engine::Color::white);
    auto* spinner =
        wheel->gameObject()->AddComponent<Tarvik::Top::Global::WaitingPanel::GifAnimator>();
    spinner->targetImage = wheel;
    spinner->sprites = SpinnerFrames();
    spinner->waitingPanel = holder;
    controller.adsLoadingScreen = view;
    // Switched off last, once the view, the holder, the spinner and the controller are linked. The
    // spinner is a child of the screen and disappears with it.
    screen->SetActive(false);
}

// Serves both full-screen ads, as the promoted one is also an OfflineAdsFullscreen. The button
// calls the owner's Close, and the owner keeps the button's object so that it can control when
// closing is offered.
void CloseButtonOn(engine::Scene& scene, GameObject* ad, OfflineAdsFullscreen& owner) {
    engine::ui::Button* close =
        ui::Button(scene, "CloseButton", ad, "关闭", {540.0f, 300.0f}, &owner, "Close");
    owner.CloseButton = close->gameObject();
}

void OfflineAds(engine::Scene& scene, GameObject& root, UITemplate::AdsController& controller) {
    // Showing an ad takes two activations: this common parent and the chosen screen below it both
    // end up inactive, and an object under an inactive parent stays hidden.
    GameObject* ads = content::ui::Stretched(scene, "OfflineAds", &root);

    GameObject* plain = content::ui::Stretched(scene, "Offline", ads);
    plain->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.2f, 1.0f));
    auto* offline = plain->AddComponent<OfflineAdsFullscreen>();
    CloseButtonOn(scene, plain, *offline);
    plain->SetActive(false);

    GameObject* promoted = content::ui::Stretched(scene, "External", ads);
    promoted->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.05f, 0.05f, 0.1f, 1.0f));
    auto* external = promoted->AddComponent<ExternalLinkFullscreen>();
    // The title, icon, screenshot and vote count are empty frames here; their content belongs to
    // the apps collected in appAdsList further down.
    external->TitleText = Words(scene, "Title", promoted, {0.0f, 280.0f}, {800.0f, 60.0f});
    external->Icon =
        Picture(scene, "Icon", promoted, {-460.0f, 260.0f}, {120.0f, 120.0f}, engine::Color::white);
    external->GameScreen = Picture(scene, "GameScreen", promoted, {0.0f, 0.0f}, {800.0f, 400.0f},
                                   engine::Color::white);
    external->VotersNumber = Words(scene, "Votes", promoted, {300.0f, -260.0f}, {200.0f, 50.0f});
    for (int i = 0; i < 5; ++i) {
        // Five stars, 60 apart and 50 wide, leave gaps of 10: their x positions are -200, -140,
        // -80, -20 and 40. They are stored from left to right, so the index in the list matches
        // the order on screen.
        engine::ui::Image* star =
            Picture(scene, "Star", promoted, {-200.0f + 60.0f * static_cast<float>(i), -260.0f},
                    {50.0f, 50.0f}, engine::Color(1.0f, 0.85f, 0.2f, 1.0f));
        // Horizontal filling lets a star be partly drawn, so that a rate of 4.5 can appear as four
        // whole stars and a half.
        star->type = engine::ui::Image::Type::Filled;
        star->fillMethod = engine::ui::Image::FillMethod::Horizontal;
        external->stars.emplace_back(star);
    }
    for (const char* path : {AppOne, AppTwo}) {
        // An app whose data is not registered is skipped, so the list can hold two entries, one or
        // none.
        if (auto app = engine::Resources::Load<UITemplate::AppInfo>(path)) {
            external->appAdsList.push_back(std::move(app));
        }
    }
    // A tap on the screenshot opens the store page.
    auto* open = external->GameScreen->gameObject()->AddComponent<engine::ui::Button>();
    // The listener is bound by the method's name as a string, so renaming Click in the class has
    // to be repeated here; the compiler will not notice a mismatch. The same goes for Close above.
    open->onClick.AddPersistentListener(external, "Click");
    CloseButtonOn(scene, promoted, *external);
    promoted->SetActive(false);

    // The controller is given the promoted screen as its offline ad. The parent is switched off
    // afterwards, so nothing shows when the template is instantiated.
    controller.offlineFullAds = external;
    ads->SetActive(false);
}

void BuildAdsTemplate(GameObject& root) {
    // A template builder receives just the root, while the interface helpers need a scene, so it
    // is taken from the root object.
    engine::Scene& scene = *root.scene();
    root.AddComponent<RectTransform>();
    root.AddComponent<engine::Canvas>()->SetSortingOrder(AdsSortingOrder);
    root.AddComponent<engine::ui::CanvasScaler>();
    root.AddComponent<engine::ui::GraphicRaycaster>();
    root.AddComponent<AdsPrefabController>();
    auto* controller = root.AddComponent<UITemplate::AdsController>();
    // The identifiers are read while the template is being built, so the settings asset must be
    // registered by then. Without it they stay empty strings.
    const GameSettings::AdUnitIds& ids = GameSettings::Get().AdUnits;
    controller->androidBannerId = ids.AndroidBanner;
    controller->androidInterstitialId = ids.AndroidInterstitial;
    controller->androidRewardedId = ids.AndroidRewarded;
    controller->iosBannerId = ids.IosBanner;
    controller->iosInterstitialId = ids.IosInterstitial;
    controller->iosRewardedId = ids.IosRewarded;
    controller->androidBackupGameId = ids.AndroidBackupGame;
    controller->iosBackupGameId = ids.IosBackupGame;
    Loading(scene, root, *controller);
    OfflineAds(scene, root, *controller);
}

} // namespace

void RegisterAds(engine::World& world) {
    // The data is registered as factories under the same paths that OfflineAds loads, and ahead of
    // the template whose builder looks them up.
    engine::Resources::AddData(AppOne, [] {
        return App("机器人赛车", 12840, 4.5f, engine::Color(0.9f, 0.3f, 0.2f, 1.0f),
                   "https://robotcity.example.com/apps/racer");
    });
    engine::Resources::AddData(AppTwo, [] {
        return App("机甲竞技场", 5310, 3.5f, engine::Color(0.2f, 0.5f, 0.9f, 1.0f),
                   "https://robotcity.example.com/apps/arena");
    });
    world.RegisterTemplate(AdsTemplate, BuildAdsTemplate);
}

void BuildAds(engine::Scene& scene, GameObject& parent) {
    engine::World& world = engine::World::Current();
    // Without the registered template the overlay is left out and no error is logged here, but the
    // banner strip and the main area are still built.
    if (const GameObject* original = world.GetTemplate(AdsTemplate)) {
        // The copy is not attached to the given parent. It brings its own canvas with sorting
        // order 200, which puts it above the HUD wherever the parent sits.
        world.Instantiate(*original);
    }
    GameObject* root = content::ui::Stretched(scene, "Ads", &parent);
    auto* manager = root->AddComponent<AdsManager>();
    GameObject* strip = ui::Panel(scene, "AdsBanner", root, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* stripRect = strip->GetComponent<RectTransform>();
    // The anchors span the parent's full width along its bottom edge, and the pivot lies on that
    // edge. The strip starts with zero height and grows upwards: a height of 100 would cover the
    // lowest 100 units.
    stripRect->SetAnchorMin({0.0f, 0.0f});
    stripRect->SetAnchorMax({1.0f, 0.0f});
    stripRect->SetPivot({0.5f, 0.0f});
    manager->BannerPanel = stripRect;
    // Stretched over the strip, this banner follows whatever height the strip is given.
    GameObject* offline = content::ui::Stretched(scene, "OfflineBanner", strip);
    offline->AddComponent<engine::ui::Image>();
    auto* banner = offline->AddComponent<OfflineAdsBanner>();
    banner->Land = ui::SolidSprite(engine::Color(0.2f, 0.6f, 0.9f, 1.0f));
    banner->Port = ui::SolidSprite(engine::Color(0.9f, 0.6f, 0.2f, 1.0f));
    offline->SetActive(false);
    GameObject* main = content::ui::Stretched(scene, "AdsMain", root);
    // With the pivot on the top edge, a change of height moves the bottom edge alone. Taking 100
    // off the height frees the lowest 100 units, just where the banner strip grows.
    main->GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
    manager->MainPanel = main->GetComponent<RectTransform>();
}

void BuildHelpOffers(engine::Scene& scene, GameObject& owner) {
    GameObject* root = GameObject::Create("HelpfullAdsManager", scene);
    root->transform()->SetParent(owner.transform(), false);
    // The cooldown sits on the manager, so the offers below share this one value instead of
    // carrying their own.
    root->AddComponent<HelpfullAdsManager>()->HelpTimerLength = HelpCooldown;
    // Creates a named object under the manager for one offer. It captures scene and root by
    // reference, so it must not outlive this function.
    auto child = [&](const char* name) {
        GameObject* object = GameObject::Create(name, scene);
        object->transform()->SetParent(root->transform(), false);
        return object;
    };
    child("HealingAds")->AddComponent<HealingAds>()->Message = "观看视频恢复生命？";
    child("TimeAds")->AddComponent<TimeAds>()->Message = "观看视频增加任务时间？";
    child("SecondBreathAds")->AddComponent<SecondBreathAds>()->Message = "观看视频恢复体力？";
    child("RepairAds")->AddComponent<RepairAds>()->Message = "观看视频修理载具？";
    auto* money = child("MoneyAds")->AddComponent<MoneyAds>();
    // MoneyAds serves two offers, and AdsType tells them apart. This one leaves ByGems at its
    // default, while the gem offer below sets it to true. The 300 in both messages is text; no
    // amount is set here.
    money->AdsType = HelpfullAdsType::FreeMoney;
    money->Message = "观看视频获得300金钱？";
    auto* gems = child("GemsAds")->AddComponent<MoneyAds>();
    gems->AdsType = HelpfullAdsType::FreeGems;
    gems->ByGems = true;
    gems->Message = "观看视频获得300宝石？";
    child("AmmoAds")->AddComponent<AmmoAds>()->Message = "观看视频补充弹药？";
    child("RessurectAds")->AddComponent<RessurectAds>()->Message = "观看视频复活？";
}

} // namespace content::scenes
