/*
 * Puts a yes/no question on screen, holds the game still meanwhile and runs the chosen answer.
 * DisplayOffer fills the widgets, stores both callbacks and may pause; YesClick and NoClick go
 * through Answer, which runs the callback and then closes through HidePanel. The shown flag makes
 * a click on a closed dialog do nothing, and timeWasFrozen remembers whether the pause is this
 * dialog's to undo. Widgets that are not set are skipped.
 */
#include "game/ui/UniversalYesNoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayUtils.h"

#include <utility>

namespace {

void SetFace(engine::ui::Button* button, const std::shared_ptr<engine::Sprite>& sprite) {
    if (button == nullptr) {
        return;
    }
    if (engine::ui::Image* face = button->image()) {
        face->SetSprite(sprite);
    }
}

} // namespace

void UniversalYesNoPanel::RegisterMethods(engine::MethodTable& table) {
    table.Add("YesClick", &UniversalYesNoPanel::YesClick);
    table.Add("NoClick", &UniversalYesNoPanel::NoClick);
    table.Add("HidePanel", &UniversalYesNoPanel::HidePanel);
}

UniversalYesNoPanel* UniversalYesNoPanel::Instance() {
    if (instance == nullptr) {
        instance = engine::FindObjectOfType<UniversalYesNoPanel>();
    }
    return instance.get();
}

void UniversalYesNoPanel::Awake() {
    instance = this;
}

void UniversalYesNoPanel::DisplayOffer(const std::string& header, const std::string& message,
                                       std::function<void()> onYesAction,
                                       std::function<void()> onNoAction, bool disableYesBitton) {
    if (Content) {
        Content->gameObject()->SetActive(true);
    }
    if (HeaderContent) {
        HeaderContent->gameObject()->SetActive(!header.empty());
    }
    if (HeaderText && !header.empty()) {
        HeaderText->SetText(header);
    }
    if (MessageText) {
        MessageText->SetText(message);
    }
    currentYesAction = std::move(onYesAction);
    currentNoAction = std::move(onNoAction);
    // Set on every offer, so a Yes disabled by the previous one comes back.
    if (YesButton) {
        YesButton->SetInteractable(!disableYesBitton);
    }
    // Calling an empty std::function throws, so the hook is tested first; until it is installed
    // the plain faces are used.
    const bool dead = PlayerIsDead && PlayerIsDead();
    SetFace(YesButton.get(), dead ? ShowAdsSprite : yesSprite);
    SetFace(NoButton.get(), dead ? LoseMoneySprite : noSprite);
    shown = true;
    ++offers;
    // On a second offer the game is already paused, so this is skipped and timeWasFrozen keeps its
    // value from the first.
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
        timeWasFrozen = true;
    }
}

void UniversalYesNoPanel::DisplayOffer(const std::string& message,
                                       std::function<void()> onYesAction) {
    DisplayOffer("", message, std::move(onYesAction), nullptr, false);
}

void UniversalYesNoPanel::YesClick() {
    Answer(currentYesAction);
}

void UniversalYesNoPanel::NoClick() {
    Answer(currentNoAction);
}

void UniversalYesNoPanel::Answer(std::function<void()>& action) {
    if (!shown) {
        return;
    }
    // Taken out first: the answer may make another offer, which must stay up.
    std::function<void()> run = std::move(action);
    // If this is offer 3 and the answer makes offer 4, the counts differ and the new dialog stays
    // up. If the answer closes the dialog itself, shown is false and HidePanel is not run again.
    const int offer = offers;
    if (run) {
        run();
    }
    if (shown && offer == offers) {
        HidePanel();
    }
}

void UniversalYesNoPanel::HidePanel() {
    if (timeWasFrozen) {
        GameplayUtils::ResumeGame();
    }
    if (Content) {
        Content->gameObject()->SetActive(false);
    }
    currentYesAction = nullptr;
    currentNoAction = nullptr;
    timeWasFrozen = false;
    shown = false;
}
