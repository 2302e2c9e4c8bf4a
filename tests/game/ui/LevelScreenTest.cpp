// The level screen: its buttons from the stored levels, the choice of a level, and the
// reload button.

#include "game/ui/LevelSelectManager.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelsProfile.h"
#include "game/core/MApplication.h"
#include "game/services/AdsController.h"
#include "game/ui/LevelButtonController.h"
#include "game/ui/LevelReset.h"
#include "game/ui/MenuPanelManager.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;

// The smallest controller a menu panel needs: an "Open" flag to set and one state to rest in. With
// no transitions, the flag changes nothing but itself.
const char* const PanelController = R"({"name": "Panel",
  "parameters": [{"name": "Open", "type": "Bool", "default": false}],
  "layers": [{"name": "Base", "stateMachine": {"defaultState": "Idle",
    "states": [{"name": "Idle"}]}}]})";

LevelInfo Info(bool available, int stars) {
    LevelInfo info;
    info.SetIsAvailable(available);
    info.SetStarsCount(stars);
    return info;
}

class LevelScreenTest : public testing_support::SceneFixture {
protected:
    LevelScreenTest() {
        // Level records live in the preferences, so they are wiped before and after each test.
        // Otherwise a level unlocked by one test would be open in the next.
        engine::PlayerPrefs::Reset();
        MApplication::SetCurrentLevel(1);
        // The marker object exists only in this scene, so finding it by name proves that the scene
        // was loaded.
        world().RegisterScene(
            "Game", [](engine::Scene& scene) { GameObject::Create("GameMarker", scene); });
        // A button template: three stars, a label and the click wired to the controller.
        GameObject* root = world().CreateTemplate("LevelButton");
        root->AddComponent<engine::RectTransform>();
        auto* button = root->AddComponent<engine::ui::Button>();
        auto* level = root->AddComponent<LevelButtonController>();
        level->Button = button;
        // The listener names its method by string, which must match the controller's. It is set on
        // the template, yet a copy's click has to reach that copy: the third button must choose
        // level 3.
        button->onClick.AddPersistentListener(level, "SelectLevel");
        level->LevelText = Under(*root, "Label")->AddComponent<engine::ui::Text>();
        for (int i = 0; i < 3; ++i) {
            GameObject* star = Under(*root, "Star");
            star->SetActive(false);
            level->Stars.emplace_back(star);
        }
        // The template is inactive, so the screen has to switch on each button it makes; the
        // button test checks that it did.
        root->SetActive(false);
        prefab = level;
    }
    ~LevelScreenTest() override {
        GameManager::ShowDebugs = false;
        engine::PlayerPrefs::Reset();
    }

    // Creating the child in the parent's own scene lets this serve both the template and ordinary
    // menu objects.
    static GameObject* Under(GameObject& parent, const std::string& name) {
        GameObject* child = GameObject::Create(name, *parent.scene());
        child->AddComponent<engine::RectTransform>()->SetParent(parent.transform(), false);
        return child;
    }

    // A menu with its panel manager, the loading panel and the screen of `count` levels.
    LevelSelectManager* Screen(int count) {
        GameObject* menu = Create("Menu");
        panels = menu->AddComponent<MenuPanelManager>();
        GameObject* loading = Under(*menu, "Loading");
        loading->SetActive(false);
        loadingPanel = loading->AddComponent<engine::Animator>();
        loadingPanel->SetRuntimeAnimatorController(
            engine::AnimatorControllerLoader::FromJson(PanelController));
        GameObject* holder = Under(*menu, "Levels");
        // Kept off until the links and the level count are set, so that the screen does not wake
        // with empty fields.
        holder->SetActive(false);
        auto* screen = holder->AddComponent<LevelSelectManager>();
        screen->MenuPanelManager = panels;
        screen->LoadingPanel = loadingPanel;
        screen->LevelButtonPrefab = prefab;
        screen->LevelsCount = count;
        holder->SetActive(true);
        // One frame lets the screen start before its buttons are read.
        Step();
        return screen;
    }

    // Looks at direct children only and skips those without a controller. The order is that of the
    // children, so index 2 is the button of level 3.
    static std::vector<LevelButtonController*> Buttons(LevelSelectManager& screen) {
        std::vector<LevelButtonController*> buttons;
        for (int i = 0; i < screen.transform()->childCount(); ++i) {
            if (auto* button = screen.transform()
                                   ->GetChild(i)
                                   ->gameObject()
                                   ->GetComponent<LevelButtonController>()) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }

    static int StarsShown(const LevelButtonController& button) {
        int shown = 0;
        for (const auto& star : button.Stars) {
            shown += star->activeSelf() ? 1 : 0;
        }
        return shown;
    }

    engine::Ptr<LevelButtonController> prefab;
    // Both this and loadingPanel are empty until Screen() has run.
    engine::Ptr<MenuPanelManager> panels;
    engine::Ptr<engine::Animator> loadingPanel;
};

TEST_F(LevelScreenTest, TheButtonsShowTheStoredLevelsAndLevelOneOpens) {
    // With clean preferences even level one is closed; it is the screen that opens it.
    EXPECT_FALSE(LevelsProfile::GetLevelInfo(1).IsAvailable());
    // Records are stored before the screen is built, because the buttons are filled from them at
    // that point.
    LevelsProfile::SetLevelInfo(2, Info(true, 2));
    LevelsProfile::SetLevelInfo(3, Info(true, 7));  // more than the button has stars
    LevelsProfile::SetLevelInfo(4, Info(false, 2)); // closed: no stars, no click
    LevelSelectManager* screen = Screen(4);

    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable()) << "stored, not only shown";
    const std::vector<LevelButtonController*> buttons = Buttons(*screen);
    ASSERT_EQ(buttons.size(), 4u);
    struct Case {
        int stars;
        bool interactable;
    };
    // In order: level 1 opened by the screen without stars; level 2 with its two; level 3 cut from
    // seven to three; level 4 closed, so its two stored stars stay hidden.
    const Case cases[] = {{0, true}, {2, true}, {3, true}, {0, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        LevelButtonController& button = *buttons[i];
        EXPECT_TRUE(button.gameObject()->activeSelf());
        // Placing a button under its new parent must not leave it scaled.
        EXPECT_EQ(button.transform()->localScale(), engine::Vector3::one);
        EXPECT_EQ(button.Level(), i + 1);
        EXPECT_EQ(button.LevelText->text(), std::to_string(i + 1));
        EXPECT_EQ(StarsShown(button), cases[i].stars);
        EXPECT_EQ(button.Button->interactable(), cases[i].interactable);
    }
}

TEST_F(LevelScreenTest, ChoosingALevelLoadsTheGameHalfASecondLaterBehindTheLoadingPanel) {
    // The "Selected level" line is logged only with this switch on. It is static, so the fixture's
    // destructor turns it off again.
    GameManager::ShowDebugs = true;
    auto* ads = Create("Ads")->AddComponent<UITemplate::AdsController>();
    LevelsProfile::SetLevelInfo(3, Info(true, 1));
    LevelSelectManager* screen = Screen(3);
    // Still empty after the screen is built, so a callback found later must come from the click.
    ASSERT_FALSE(ads->fullscreenCallback);

    // The third button's click, as a tap would press it.
    Buttons(*screen)[2]->Button->onClick.Invoke();
    EXPECT_EQ(MApplication::CurrentLevel(), 3);
    EXPECT_TRUE(log().Contains("Selected level = 3"));
    EXPECT_EQ(panels->GetCurrentPanel(), loadingPanel.get());
    EXPECT_TRUE(loadingPanel->gameObject()->activeSelf());
    EXPECT_TRUE(static_cast<bool>(ads->fullscreenCallback)) << "an interstitial was asked for";

    // 0.4 s and then 0.6 s in total bracket the half-second delay: no game scene at the first,
    // loaded by the second. Everything checked above happens within the click itself, before any
    // frame.
    RunFor(0.4f);
    EXPECT_EQ(GameObject::Find("GameMarker"), nullptr);
    RunFor(0.2f);
    EXPECT_NE(GameObject::Find("GameMarker"), nullptr);
    EXPECT_EQ(world().activeScene()->name(), "Game");
}

TEST_F(LevelScreenTest, WithoutATemplateOnlyLevelOneOpensAndTheDebugLineNeedsTheSwitch) {
    // Cleared before Screen() runs, since that is where the field is handed to the screen.
    prefab = nullptr;
    LevelSelectManager* screen = Screen(3);
    EXPECT_TRUE(Buttons(*screen).empty());
    EXPECT_TRUE(LevelsProfile::GetLevelInfo(1).IsAvailable());
    // Called directly, as there is no button to click.
    screen->SelectLevel(2);
    EXPECT_EQ(MApplication::CurrentLevel(), 2);
    EXPECT_FALSE(log().Contains("Selected level"));
}

TEST_F(LevelScreenTest, TheResetButtonLoadsTheActiveSceneAgain) {
    world().RegisterScene("Level",
                          [](engine::Scene& scene) { GameObject::Create("LevelMarker", scene); });
    world().LoadScene("Level");
    Step();
    // A checked pointer, not a raw one: it turns empty when its object is destroyed. The reloaded
    // scene makes a marker of the same name, so a search by name alone could not tell a reload
    // from no change.
    const engine::Ptr<GameObject> first(GameObject::Find("LevelMarker"));
    ASSERT_TRUE(static_cast<bool>(first));
    auto* reset = Create("Reset")->AddComponent<LevelReset>();
    engine::PointerEventData click;
    reset->OnPointerClick(click);
    // The click only starts the reload; frames must run before the old scene is gone and the new
    // one stands.
    RunFor(0.5f);
    EXPECT_FALSE(static_cast<bool>(first)) << "the old scene is gone";
    EXPECT_NE(GameObject::Find("LevelMarker"), nullptr);
    EXPECT_EQ(world().activeScene()->name(), "Level");
}

} // namespace
