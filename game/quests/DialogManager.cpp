/*
 * Plays dialogs one at a time from a queue whose front is the one on screen. StartDialog queues a
 * dialog and, if none is showing, starts the TypeDialog routine, which types the lines and waits
 * for taps; Continue only sets flags that the routine reads on its next step. ExitFromDialog
 * resets those flags, removes the shown dialog and either starts the next or gives time back.
 */
#include "game/quests/DialogManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serial/JsonParser.h"
#include "engine/serial/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/TolvaSerializier.h"
#include "game/services/AdsManager.h"
#include "game/ui/MenuPanelManager.h"

#include <algorithm>
#include <stdexcept>

namespace Game::DialogSystem {

void DialogManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("Continue", &DialogManager::Continue);
    table.Add("ExitFromDialog", &DialogManager::ExitFromDialog);
}

DialogManager& DialogManager::Instance() {
    if (!instance) {
        throw std::runtime_error("DialogController is not initialized");
    }
    return *instance;
}

// The latest manager to wake becomes the instance, in place of an earlier one.
void DialogManager::Awake() {
    instance = this;
}

void DialogManager::StartDialog(std::string_view jsonFileText) {
    Dialog dialog;
    std::string problem;
    if (!Game::GlobalComponent::TolvaSerializier::DeserializeInto(
            jsonFileText, engine::Reflection::Of<Dialog>(), &dialog, &problem)) {
        engine::Log::Error("Dialog text does not read as a dialog: " + problem);
        return;
    }
    StartDialog(dialog);
}

// The shown dialog stays in dialogsStash until it ends, so a second request for its name is
// dropped as well.
void DialogManager::StartDialog(const Dialog& dialog) {
    if (dialogsStash.empty()) {
        // Queued before the routine starts: a dialog without lines ends inside StartRoutine, and
        // ExitFromDialog must find it in the queue to remove it.
        dialogsStash.push_back(dialog);
        StartRoutine(TypeDialog(this, dialog));
        return;
    }
    const bool queued = std::any_of(dialogsStash.begin(), dialogsStash.end(), [&](const auto& d) {
        return d.DialogName == dialog.DialogName;
    });
    if (!queued) {
        dialogsStash.push_back(dialog);
    }
}

void DialogManager::StartDialog(int dialogIndexInList) {
    // A negative index turns into a huge unsigned one, so at() throws for -1 just as it does for
    // an index past the end.
    StartDialog(Dialogs.at(static_cast<std::size_t>(dialogIndexInList)));
}

void DialogManager::Continue() {
    // The first tap on a line completes it and the next one moves on. A tap in the frame between
    // two lines finds replicaFinished false, so the coming line appears whole.
    if (replicaFinished) {
        nextLeprica = true;
    } else {
        finishTyping = true;
    }
}

void DialogManager::BeginShowing(const Dialog& dialog) {
    // Only the first dialog of a run records the scale. With a scale of 1 and two queued dialogs,
    // the second would otherwise record the 0 set here, and time would stay stopped after the
    // last.
    if (!timeStopped) {
        timeScaleBeforeDialog = engine::Time::timeScale();
        timeStopped = true;
    }
    engine::Time::SetTimeScale(0.0f);
    if (MenuPanelManager* menu = MenuManager.get()) {
        // Remembered before the dialog panel opens, so that ExitFromDialog can open it again.
        panelBeforeDialog = menu->currentPanelAnimator;
        if (engine::GameObject* panel = DialogPanel.get()) {
            menu->OpenPanel(panel->GetComponent<engine::Animator>());
        }
    }
    if (engine::ui::Text* text = DialogText.get()) {
        text->SetText("");
    }
    // ExitFromDialog finds the queue entry to remove by this dialog's name.
    currentDialog = dialog;
}

// typed counts bytes, not characters: Decode moves it past one whole code point, so "é" in UTF-8
// takes it from 0 to 2. An empty line is whole at the first step.
bool DialogManager::TypeStep(const std::string& line, std::size_t& typed) {
    // One code point a frame, never half of one.
    if (typed < line.size()) {
        (void)engine::Utf8::Decode(line, typed);
    }
    if (finishTyping) {
        typed = line.size();
        finishTyping = false;
    }
    if (engine::ui::Text* text = DialogText.get()) {
        text->SetText(line.substr(0, typed));
    }
    return typed >= line.size();
}

engine::Routine DialogManager::TypeDialog(engine::Ptr<DialogManager> self, Dialog dialog) {
    // The first step runs inside the start call; the rest after the end of each frame, so
    // it goes on while time stands still.
    DialogManager* manager = self.get();
    if (manager == nullptr) {
        co_return;
    }
    // The dialog is a by-value parameter and lives in the coroutine's frame, so the routine
    // doesn't depend on the queue entry it was copied from.
    manager->BeginShowing(dialog);
    if (dialog.Replics.empty()) {
        // Nothing to say: the dialog closes rather than hold the game.
        manager->ExitFromDialog();
        co_return;
    }
    while (true) {
        // The manager may be destroyed while the routine waits, so the pointer is fetched again
        // from self after each wait.
        manager = self.get();
        if (manager == nullptr) {
            co_return;
        }
        // This reference stays good across the waits because it points into the routine's own copy
        // of the dialog.
        const Dialog::DialogReplica& line =
            dialog.Replics[static_cast<std::size_t>(manager->indexLeprica)];
        if (engine::ui::Text* actor = manager->ActorText.get()) {
            actor->SetText(line.Actor);
        }
        std::size_t typed = 0;
        manager->replicaFinished = manager->TypeStep(line.Replica, typed);
        while (!manager->replicaFinished) {
            co_await engine::WaitForEndOfFrame();
            manager = self.get();
            if (manager == nullptr) {
                co_return;
            }
            manager->replicaFinished = manager->TypeStep(line.Replica, typed);
        }
        while (!manager->nextLeprica) {
            co_await engine::WaitForEndOfFrame();
            manager = self.get();
            if (manager == nullptr) {
                co_return;
            }
        }
        // Both flags are cleared before the next line; a nextLeprica left set would skip it
        // without a tap.
        manager->replicaFinished = false;
        manager->nextLeprica = false;
        if (engine::ui::Text* text = manager->DialogText.get()) {
            text->SetText("");
        }
        if (manager->indexLeprica == static_cast<int>(dialog.Replics.size()) - 1) {
            manager->ExitFromDialog();
            co_return;
        }
        ++manager->indexLeprica;
        co_await engine::WaitForEndOfFrame();
    }
}

void DialogManager::ExitFromDialog() {
    if (MenuPanelManager* menu = MenuManager.get()) {
        if (engine::Animator* before = panelBeforeDialog.get()) {
            menu->OpenPanel(before);
        }
    }
    // Reset before another routine can start, since TypeDialog runs its first step inside
    // StartRoutine and reads indexLeprica at once.
    indexLeprica = 0;
    replicaFinished = false;
    finishTyping = false;
    nextLeprica = false;
    // Has to come before the StartRoutine below, or the next dialog's routine would be stopped
    // too.
    StopAllRoutines();
    const auto shown = std::find_if(dialogsStash.begin(), dialogsStash.end(), [&](const auto& d) {
        return d.DialogName == currentDialog.DialogName;
    });
    if (shown != dialogsStash.end()) {
        dialogsStash.erase(shown);
    }
    if (dialogsStash.empty()) {
        // Time runs as it did before the dialogs, which need not be 1.
        engine::Time::SetTimeScale(timeScaleBeforeDialog);
        timeStopped = false;
        AdsManager::ShowFullscreenAd();
    } else {
        StartRoutine(TypeDialog(this, dialogsStash.front()));
    }
}

// Reads the JSON in ExportedDialog and adds the dialog to Dialogs unless one of that name is
// there. The text is cleared even when it does not parse.
void DialogManager::ExportDialog() {
    if (ExportedDialog.empty()) {
        return;
    }
    try {
        const Dialog dialog =
            Game::GlobalComponent::TolvaSerializier::JSONDeserialize<Dialog>(ExportedDialog);
        const bool known = std::any_of(Dialogs.begin(), Dialogs.end(), [&](const auto& d) {
            return d.DialogName == dialog.DialogName;
        });
        if (known) {
            engine::Log::Info("Dialog " + dialog.DialogName + " already exists in list.");
        } else {
            Dialogs.push_back(dialog);
            engine::Log::Info(dialog.DialogName + " added in list.");
        }
    } catch (const engine::JsonParseError& error) {
        engine::Log::Error(std::string("Dialog text does not read: ") + error.what());
    }
    ExportedDialog.clear();
}

void DialogManager::SaveCheckedDialogsAsJson() {
    std::erase_if(Dialogs, [](Dialog& dialog) {
        if (!dialog.SaveDialog) {
            return false;
        }
        dialog.SaveDialog = false;
        return true;
    });
}

void DialogManager::SaveDialog(const Dialog&, const std::string&) {}

} // namespace Game::DialogSystem
