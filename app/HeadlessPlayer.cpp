/*
 * Drives the game's opening screens from a system that the world runs in its after-update phase.
 * On a run, Act first notices a change of active scene and resets the timer and the pressed flag,
 * then serves the tap screen, then the daily gift, and last the consent or menu button of the
 * scene. Press finds the button by object path, and its result tells Act whether to stop or to try
 * again on a later run.
 */
#include "app/HeadlessPlayer.h"

#include "content/scenes/DailyGift.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/core/Constants.h"
#include "game/services/CheckTouch.h"

#include <cstdio>

HeadlessPlayer::HeadlessPlayer(engine::World& world, Settings settings)
    : world_(world), settings_(settings) {
    // The callback holds this object's pointer, so the token is kept for the destructor to
    // unregister it; the world must outlive the player.
    system_ = world_.AddSystem(engine::FramePhase::AfterUpdate, 0, [this] { Act(); });
}

HeadlessPlayer::~HeadlessPlayer() {
    world_.RemoveSystem(system_);
}

bool HeadlessPlayer::Press(const char* path, const char* what) {
    engine::GameObject* object = engine::GameObject::Find(path);
    auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (button == nullptr || !button->isActiveAndEnabled() || !button->IsInteractable()) {
        return false;
    }
    std::printf("[%7.2f] player: %s\n", engine::Time::timeAsDouble(), what);
    std::fflush(stdout);
    button->CallMethod("Press");
    return true;
}

void HeadlessPlayer::Act() {
    engine::Scene* active = world_.activeScene();
    if (active == nullptr) {
        return;
    }
    if (active->name() != scene_) {
        scene_ = active->name();
        sceneEnteredAt_ = engine::Time::timeAsDouble();
        pressedInScene_ = false;
    }
    if (CheckTouch* tapScreen = CheckTouch::Instance();
        tapScreen != nullptr && tapScreen->Shown()) {
        // A tap a frame, as a player hammering the button; it closes itself past 0.6.
        if (!tapScreen->isGet) {
            std::printf("[%7.2f] player: taps the tap screen\n", engine::Time::timeAsDouble());
            tapScreen->TouchCheck();
        }
        return;
    }
    // The daily gift holds the game until it is taken.
    if (scene_ == engine::EnumName(Constants::Scenes::Game) &&
        Press(content::scenes::DailyGiftTakeButton, "takes the daily gift")) {
        return;
    }
    if (pressedInScene_) {
        return;
    }
    if (settings_.acceptConsent && scene_ == content::scenes::Consent) {
        // A failed press leaves the flag false, so the button is tried again on later runs until
        // it can be pressed.
        pressedInScene_ = Press(content::scenes::ConsentAcceptButton, "accepts the consent");
    } else if (scene_ == engine::EnumName(Constants::Scenes::Menu)) {
        if (settings_.acceptConsent) {
            Press(content::scenes::MenuPrivacyConfirmButton, "confirms the privacy panel");
        }
        // Entered at 12.5 s with a wait of 1 s, the menu gets its play press from 13.5 s on.
        if (engine::Time::timeAsDouble() - sceneEnteredAt_ >= settings_.menuWait) {
            pressedInScene_ = Press(content::scenes::MenuPlayButton, "starts the game");
        }
    }
}
