/*
 * Adds a column of cheat buttons to the game screen and the manager object that answers them. Each
 * button is tied to the manager by a method name given as text, so the names in the table have to
 * match what CheatManager offers. If either parent object is missing, it logs an error and builds
 * nothing.
 */
#include "content/scenes/CheatPanel.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/CheatManager.h"

namespace content::scenes {

void BuildCheatPanel(engine::Scene& scene) {
    using engine::GameObject;
    GameObject* overlay = GameObject::Find("UI/Overlay");
    GameObject* managers = GameObject::Find("Managers");
    if (overlay == nullptr || managers == nullptr) {
        engine::Log::Error("Cheat panel: no UI/Overlay or Managers");
        return;
    }
    // A column along the right edge; first under the overlay, so the dialog covers it.
    GameObject* panel = ui::Panel(scene, "CheatPanel", overlay, {560.0f, 0.0f}, {160.0f, 640.0f});
    panel->transform()->SetAsFirstSibling();

    GameObject* holder = GameObject::Create("CheatManager", scene);
    holder->transform()->SetParent(managers->transform(), false);
    holder->SetActive(false); // wakes with its panel set
    auto* cheats = holder->AddComponent<Game::Character::Cheats::CheatManager>();
    cheats->cheatPanel = panel;
    struct Action {
        const char* method;
        const char* label;
    };
    // Eight buttons step down by 80 from 280 to -280. At 64 high they leave gaps of 16, and the
    // outer edges at 312 and -312 just fit the 640 high panel; a ninth would need a taller panel
    // or a smaller step.
    float y = 280.0f;
    for (const Action& action : {Action{"AddExperience", "+EXP"}, Action{"AddHealth", "无敌"},
                                 Action{"ResetStamina", "体力"}, Action{"AddMoney", "+$"},
                                 Action{"AddGems", "+宝石"}, Action{"GetWeapon", "武器"},
                                 Action{"CompleteTask", "任务"}, Action{"Teleport", "传送"}}) {
        // The method name serves twice, as the button object's name and as the call made on
        // cheats.
        engine::ui::Button* button =
            ui::Button(scene, action.method, panel, action.label, {0.0f, y}, cheats, action.method);
        button->GetComponent<engine::RectTransform>()->SetSizeDelta({150.0f, 64.0f});
        y -= 80.0f;
    }
    holder->SetActive(true);
}

} // namespace content::scenes
