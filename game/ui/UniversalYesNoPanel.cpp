#include "game/ui/UniversalYesNoPanel.h"

#include "engine/core/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/GameplayUtils.h"

#include <utility>

void UniversalYesNoPanel::RegisterMethods(engine::MethodTable& table) {
    table.Add("Yes", &UniversalYesNoPanel::Yes);
    table.Add("No", &UniversalYesNoPanel::No);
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
    if (Header) {
        Header->SetText(header);
    }
    if (Message) {
        Message->SetText(message);
    }
    if (YesButton) {
        YesButton->SetActive(!disableYesBitton);
    }
    onYes = std::move(onYesAction);
    onNo = std::move(onNoAction);
    if (Panel) {
        Panel->SetActive(true);
    }
    shown = true;
    if (!GameplayUtils::OnPause()) {
        GameplayUtils::PauseGame();
    }
}

void UniversalYesNoPanel::Yes() {
    Answer(onYes);
}

void UniversalYesNoPanel::No() {
    Answer(onNo);
}

void UniversalYesNoPanel::Answer(std::function<void()>& action) {
    if (!shown) {
        return;
    }
    shown = false;
    if (Panel) {
        Panel->SetActive(false);
    }
    // Taken out first: the answer may open another offer.
    std::function<void()> run = std::move(action);
    onYes = nullptr;
    onNo = nullptr;
    if (run) {
        run();
    }
}
