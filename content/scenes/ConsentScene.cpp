#include "content/scenes/Scenes.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "game/core/MainThreadExecuter.h"
#include "game/flow/YinSi.h"

namespace content::scenes {

void BuildConsent(engine::Scene& scene) {
    // Start-up: the main-thread queue exists before any SDK can post to it.
    MainThreadExecuter::CreateInstance();

    engine::GameObject* root = ui::Canvas(scene, "Consent");
    auto* consent = root->AddComponent<YinSi>();
    engine::GameObject* logo = ui::Panel(scene, "Logo", root, {0.0f, 200.0f}, {400.0f, 120.0f});
    ui::Label(scene, logo, "机器人城市");
    // The dialog must stay the second child: the consent screen hides it by index.
    engine::GameObject* dialog = ui::Panel(scene, "Dialog", root, {0.0f, -60.0f}, {900.0f, 400.0f});
    ui::Label(scene, dialog,
              "欢迎来到机器人城市！请阅读并同意《用户协议》和《隐私政策》后开始游戏。");
    ui::Button(scene, "Accept", dialog, "同意", {160.0f, -140.0f}, consent, "Accept");
    ui::Button(scene, "Refuse", dialog, "拒绝", {-160.0f, -140.0f}, consent, "Refuse");
}

} // namespace content::scenes
