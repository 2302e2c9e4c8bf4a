/*
 * Runs the metro screen and styles the station marks while it is up. Open and Close only switch
 * panels; the effects hang on activation, with OnEnable pausing the game and putting on the metro
 * sprites, and OnDisable resuming it, restoring the marks and shrinking the map. CheckSelected
 * recolours the stations when the choice changes, and Update pulses the terminus. The stations and
 * the choice live in MetroManager; this class adds only the pulse's state and the panel to go back
 * to.
 */
#include "game/traffic/MetroPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/characters/PlayerDieManager.h"
#include "game/city/MiniMap.h"
#include "game/traffic/Metro.h"
#include "game/traffic/MetroManager.h"
#include "game/traffic/MetroMarkForMiniMap.h"
#include "game/ui/MenuPanelManager.h"
#include "game/ui/UIGame.h"

namespace Game::GlobalComponent {

namespace {

MetroMarkForMiniMap* MarkOf(Metro* metro) {
    return metro != nullptr ? metro->MetroMark.get() : nullptr;
}

} // namespace

void MetroPanel::Awake() {
    instance = this;
}

void MetroPanel::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

MetroManager* MetroPanel::Manager() {
    // Looked up on first use and kept; while none is found, the next call tries again.
    if (!manager) {
        manager = MetroManager::InstanceOrNull();
    }
    return manager.get();
}

void MetroPanel::Open() {
    PlayerDieManager* death = PlayerDieManager::Instance();
    if (death != nullptr && death->isDied) {
        return;
    }
    if (MenuManager && MetroPaneleAnimator) {
        // Must be read before OpenPanel makes the metro panel the current one, or Close would have
        // nothing to go back to.
        previousPanel = MenuManager->currentPanelAnimator;
        MenuManager->OpenPanel(MetroPaneleAnimator.get());
    } else {
        gameObject()->SetActive(true);
    }
}

void MetroPanel::Close() {
    // Goes back only while the metro panel is still current, so a panel opened since then is not
    // replaced.
    if (MenuManager && previousPanel &&
        MenuManager->currentPanelAnimator.get() == MetroPaneleAnimator.get()) {
        MenuManager->OpenPanel(previousPanel.get());
    } else {
        gameObject()->SetActive(false);
    }
}

void MetroPanel::OnEnable() {
    if (UIGame* ui = UIGame::Instance()) {
        ui->Pause();
    }
    if (MetroManager* metro = Manager()) {
        for (const auto& station : metro->Metros) {
            if (MetroMarkForMiniMap* mark = MarkOf(station.get())) {
                mark->SetMetroSprite(MetroMapSprite);
            }
        }
    }
    timer = 0.0f;
    CheckSelected();
}

void MetroPanel::OnDisable() {
    if (UIGame* ui = UIGame::Instance()) {
        ui->Resume();
    }
    if (MetroManager* metro = Manager()) {
        for (const auto& station : metro->Metros) {
            if (MetroMarkForMiniMap* mark = MarkOf(station.get())) {
                mark->SetNormalSprite(MenuMapSprite);
            }
        }
    }
    // Forgetting the animated station makes the next opening start its pulse from zero.
    animatedMetro = nullptr;
    if (MiniMap* map = MiniMap::Instance()) {
        map->ChangeMapSize(false);
    }
}

void MetroPanel::CheckSelected() {
    MetroManager* metro = Manager();
    // A tap that starts the ride closes the panel and then still calls this; an inactive panel
    // must not recolour marks it has already restored.
    if (metro == nullptr || !gameObject()->activeInHierarchy()) {
        return;
    }
    for (const auto& station : metro->Metros) {
        MetroMarkForMiniMap* mark = MarkOf(station.get());
        if (mark == nullptr) {
            continue;
        }
        if (station.get() == metro->CurrentMetro.get()) {
            mark->SetCurrent();
        } else if (station.get() == metro->TerminusMetro.get()) {
            mark->Select();
        } else {
            mark->DisableSelected();
        }
    }
    // In the loop the current station's colour wins. When it is also the terminus it is repainted
    // as chosen, so the player sees that the tap counted.
    if (MetroMarkForMiniMap* mark = MarkOf(metro->TerminusMetro.get())) {
        if (metro->TerminusMetro.get() == metro->CurrentMetro.get()) {
            mark->Select();
        }
    }
}

void MetroPanel::Update() {
    MetroManager* metro = Manager();
    Metro* destination = metro != nullptr ? metro->TerminusMetro.get() : nullptr;
    // When the choice moves, the old mark gets its normal scale back, since it may have been
    // caught mid-pulse.
    if (destination != animatedMetro.get()) {
        if (MetroMarkForMiniMap* previous = MarkOf(animatedMetro.get())) {
            previous->IconScale = NormalScale;
        }
        animatedMetro = destination;
        timer = 0.0f;
    }
    MetroMarkForMiniMap* mark = MarkOf(destination);
    if (mark == nullptr) {
        return;
    }
    // The fixed step goes on while the game is paused, so the pulse does too.
    const float step = engine::Time::fixedDeltaTime();
    timer += step;
    // With the default 2 second period, the first second heads for StartColor and scale 0.0004,
    // the next for EndColor and 0.0002. At a step of 0.02 each call covers 16 percent of the
    // remaining colour gap and 4 percent of the scale gap, so the pulse eases rather than jumps.
    const bool firstHalf = timer < AnimationSettings.timePerFrame * 0.5f;
    const engine::Color towardColor =
        firstHalf ? AnimationSettings.StartColor : AnimationSettings.EndColor;
    const float towardScale = firstHalf ? NormalScale * AnimationSettings.Scale : NormalScale;
    mark->SetIconColor(engine::Color::Lerp(mark->IconColor(), towardColor, 8.0f * step));
    mark->IconScale = engine::Mathf::Lerp(mark->IconScale, towardScale, 2.0f * step);
    if (timer >= AnimationSettings.timePerFrame) {
        timer = 0.0f;
    }
}

} // namespace Game::GlobalComponent
