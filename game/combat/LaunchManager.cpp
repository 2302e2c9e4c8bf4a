/*
 * The gauge's fill is the state here: a full gauge lets a click through to the launcher, and
 * anything less makes the frame update recompute it from the launch time. The button is switched
 * off and on together with it.
 */
#include "game/combat/LaunchManager.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/combat/MissileLauncher.h"

void LaunchManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("ProccedClick", &LaunchManager::ProccedClick);
}

void LaunchManager::Start() {
    if (!launchButton) {
        launchButton = GetComponent<engine::ui::Button>();
    }
    // Inactive children are searched too, and the first fitting image wins.
    if (!rechageIndicotor) {
        // The gauge is a child's image, not the button's own.
        for (engine::ui::Image* image : GetComponentsInChildren<engine::ui::Image>(true)) {
            if (image->gameObject() != gameObject()) {
                rechageIndicotor = image;
                break;
            }
        }
    }
    if (!Launcher) {
        Launcher = GetComponent<MissileLauncher>();
    }
}

void LaunchManager::Update() {
    Recharge();
}

void LaunchManager::ProccedClick() {
    engine::ui::Image* gauge = rechageIndicotor.get();
    MissileLauncher* launcher = Launcher.get();
    // Launch stands last because it spends stamina: it must not run while the gauge is still
    // filling.
    if (gauge == nullptr || launcher == nullptr || gauge->fillAmount() < 1.0f ||
        !launcher->Launch(parameters)) {
        return;
    }
    gauge->SetFillAmount(0.0f);
    rechargeStartTime = engine::Time::time();
    if (launchButton) {
        launchButton->SetInteractable(false);
    }
}

void LaunchManager::Recharge() {
    engine::ui::Image* gauge = rechageIndicotor.get();
    if (gauge == nullptr || gauge->fillAmount() >= 1.0f) {
        return;
    }
    // Four seconds into a delay of 10 the gauge shows 0.4; a delay of zero or less fills it at
    // once and avoids the division.
    const float fill =
        RechargeDelay > 0.0f ? (engine::Time::time() - rechargeStartTime) / RechargeDelay : 1.0f;
    if (fill < 1.0f) {
        gauge->SetFillAmount(fill);
        return;
    }
    gauge->SetFillAmount(1.0f);
    if (launchButton) {
        launchButton->SetInteractable(true);
    }
}
