/*
 * Builds the menu scene from its camera and music to the canvas with the loading screen, main
 * panel, privacy panel and settings, and last the device test's manager. One AsyncSceneLoader
 * serves two scene controllers, one started by the Play button and one for the device test. The
 * order matters: the menu panels come before the lookups of the Settings panel and the
 * MenuPanelManager, and the widgets and achievements are added to a canvas that already has them.
 */
#include "content/scenes/Scenes.h"

#include "content/GameSettings.h"
#include "content/scenes/Achievements.h"
#include "content/scenes/Ads.h"
#include "content/scenes/Analytics.h"
#include "content/scenes/Audio.h"
#include "content/scenes/GamePanels.h"
#include "content/scenes/MenuWidgets.h"
#include "content/scenes/PlayerManagers.h"
#include "content/scenes/Quality.h"
#include "content/scenes/SoundSettings.h"
#include "content/scenes/UiBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/StandaloneInputModule.h"
#include "game/core/LocalSoundManager.h"
#include "game/flow/AsyncSceneLoader.h"
#include "game/flow/LoadSceneController.h"
#include "game/flow/PerformanceDetectingManager.h"
#include "game/flow/PrivacyViewController.h"
#include "game/sound/BackgroundMusic.h"
#include "game/ui/MenuPanelManager.h"

#include <memory>

namespace content::scenes {

namespace {

using engine::GameObject;

// The loading screen's atlas: spinner on the left, bar background and bar on the right.
void LoadingSprites(AsyncSceneLoader& loader) {
    // Drawn in code, so the loading screen needs no image file. Pixel (40, 20) is right of 32 and
    // at or above 16, so it belongs to the green bar; (40, 5) falls in the dark background.
    auto atlas = std::make_shared<engine::Texture2D>(64, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool spinner = x < 32;
            const bool bar = !spinner && y >= 16;
            atlas->SetPixel(x, y,
                            spinner ? engine::Color::white
                            : bar   ? engine::Color(0.2f, 0.8f, 0.3f, 1.0f)
                                    : engine::Color(0.1f, 0.1f, 0.1f, 0.8f));
        }
    }
    // Apply has to follow the last SetPixel, or the texture would be used without these pixels.
    // The rectangles below repeat the bounds tested in the loop, so both must change together.
    atlas->Apply();
    loader.Spinner = engine::Sprite::Create(atlas, engine::Rect(0.0f, 0.0f, 32.0f, 32.0f));
    loader.Back = engine::Sprite::Create(atlas, engine::Rect(32.0f, 0.0f, 32.0f, 16.0f));
    loader.Bar = engine::Sprite::Create(atlas, engine::Rect(32.0f, 16.0f, 32.0f, 16.0f));
}

} // namespace

void BuildMenu(engine::Scene& scene) {
    // The player's values and the analytics hub come first, before any panel or widget that could
    // read them.
    BuildPlayerValues(scene);
    BuildAnalyticsHub(scene);
    GameObject* eye = GameObject::Create("Main Camera", scene);
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    eye->AddComponent<engine::AudioListener>();

    GameObject* music = GameObject::Create("BackgroundMusic", scene);
    // The source has no clip of its own and must not start by itself; the clips belong to
    // BackgroundMusic.
    music->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
    auto* background = music->AddComponent<BackgroundMusic>();
    background->Clips = audio::MenuMusic();
    background->TimeQuestClip = audio::TimeQuestLoop();

    GameObject::Create("LocalSoundManager", scene)->AddComponent<LocalSoundManager>();

    GameObject* canvas = ui::Canvas(scene, "Canvas");
    GameObject* loading = ui::Panel(scene, "Loading", canvas, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Made before both scene controllers because each is given this pointer.
    auto* loader = loading->AddComponent<AsyncSceneLoader>();
    LoadingSprites(*loader);
    GameObject* sceneController = GameObject::Create("SceneController", scene);
    auto* controller = sceneController->AddComponent<LoadSceneController>();
    controller->SceneToLoad = Constants::Scenes::Game;
    controller->Loader = loader;

    GameObject* main = ui::Panel(scene, "Main", canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
    ui::Label(scene, ui::Panel(scene, "Title", main, {0.0f, 220.0f}, {600.0f, 120.0f}),
              "机器人城市");
    // The button names its method as a string, so the compiler does not notice when Load is
    // renamed; the privacy buttons are bound the same way.
    ui::Button(scene, "Play", main, "开始游戏", {0.0f, -40.0f}, controller, "Load");

    GameObject* privacy = ui::Panel(scene, "PrivacyPanel", canvas, {0.0f, 0.0f}, {900.0f, 420.0f});
    auto* group = privacy->AddComponent<engine::CanvasGroup>();
    auto* view = privacy->AddComponent<PrivacyViewController>();
    // The view works through these links, and the policy address comes from the game settings, so
    // it is changed there and not here.
    view->m_CanvasGroup = group;
    view->m_Link = GameSettings::Get().PrivacyPolicyUrl;
    view->m_AcceptSound = audio::Clip("PrivacyAccept");
    ui::Label(scene, privacy, "我们更新了《隐私政策》，请阅读并确认后继续游戏。");
    ui::Button(scene, "Confirm", privacy, "确认", {160.0f, -140.0f}, view, "Confirm");
    ui::Button(scene, "Link", privacy, "查看隐私政策", {-160.0f, -140.0f}, view, "OpenLink");
    // Runs ahead of the Settings lookup and the MenuPanelManager fetch below, which pick up what
    // is on the canvas by then.
    BuildMenuPanels(scene);

    // The menu's buttons take touches through it.
    if (GameObject::Find("EventSystem") == nullptr) {
        // Made only when none was found, so the scene does not end up with two objects handling
        // the same input.
        GameObject* events = GameObject::Create("EventSystem", scene);
        events->AddComponent<engine::EventSystem>();
        events->AddComponent<engine::StandaloneInputModule>();
    }
    BuildQualityServices(scene, *canvas, *GameObject::Create("QualityManager", scene));
    // A Settings panel already on the canvas is reused, so quality and sound options land in the
    // one the menu has. Otherwise an empty one is made.
    engine::Transform* found = canvas->transform()->Find("Settings");
    GameObject* settings =
        found != nullptr ? found->gameObject()
                         : ui::Panel(scene, "Settings", canvas, {0.0f, 0.0f}, {1280.0f, 720.0f});
    if (found == nullptr) {
        // Only the newly made panel is hidden here; a found one keeps the state it has.
        settings->SetActive(false); // opened from the menu
    }
    BuildQualitySettings(scene, *settings);
    BuildSoundSettings(scene, *settings);
    BuildMenuWidgets(scene, *canvas);
    BuildMenuAchievements(scene, *canvas);
    // Ads are optional: without an object named Overlay they are left out and the menu works as
    // before.
    if (GameObject* overlay = GameObject::Find("Overlay")) {
        BuildAds(scene, *overlay);
    }

    // Until a device test has decided, the first run goes to it.
    GameObject* detecting = GameObject::Create("PerformanceDetectingManager", scene);
    // Inactive while its components are added and linked, so that they do not start half set up.
    // Switching it on has to stay the last step.
    detecting->SetActive(false);
    auto* testLoader = detecting->AddComponent<LoadSceneController>();
    // A second controller, because each holds a single target scene; the loading screen is the
    // same as for Play.
    testLoader->SceneToLoad = Constants::Scenes::PerformanceDetecting;
    testLoader->Loader = loader;
    auto* manager = detecting->AddComponent<PerformanceDetectingManager>();
    // Null when the canvas has no such component.
    manager->MenuPanelManager = canvas->GetComponent<MenuPanelManager>();
    detecting->SetActive(true);
}

} // namespace content::scenes
