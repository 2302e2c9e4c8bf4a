#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/quests/Dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
class GameObject;
} // namespace engine

namespace engine::ui {
class Text;
}

class MenuPanelManager;

namespace Game::DialogSystem {

// The scene's dialog player: dialogs queue (one of a queued name is dropped) and show one
// after another on the dialog panel, typed a character a frame while time stands still. A tap
// completes the line being typed, or goes on to the next line; after the last dialog the
// panel that was open before comes back, time runs as it did, and an advert is asked for.
class DialogManager : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);
    // Throws "DialogController is not initialized" when none woke.
    [[nodiscard]] static DialogManager& Instance();
    [[nodiscard]] static DialogManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;

    // A text that does not parse throws engine::JsonParseError; nothing is queued then.
    void StartDialog(std::string_view jsonFileText);
    void StartDialog(const Dialog& dialog);
    // Out of range throws std::out_of_range; nothing is queued then.
    void StartDialog(int dialogIndexInList);
    // Bound to the continue button.
    void Continue();
    // Ends the dialog on screen and starts the next queued one.
    void ExitFromDialog();

    void ExportDialog();
    void SaveCheckedDialogsAsJson();
    static void SaveDialog(const Dialog& dialog, const std::string& dialogName);

    [[nodiscard]] const std::vector<Dialog>& Queue() const { return dialogsStash; }
    [[nodiscard]] bool Showing() const { return !dialogsStash.empty(); }

    std::vector<Dialog> Dialogs;
    std::string SaveCheckedDialogs;
    engine::Ptr<engine::ui::Text> DialogText;
    engine::Ptr<engine::ui::Text> ActorText;
    engine::Ptr<engine::GameObject> DialogPanel;
    engine::Ptr<MenuPanelManager> MenuManager;
    std::string ExportedDialog;
    std::string ExportDialogInList;

private:
    static engine::Routine TypeDialog(engine::Ptr<DialogManager> self, Dialog dialog);
    void BeginShowing(const Dialog& dialog);
    // Types one more character of the line; true once the line is whole.
    bool TypeStep(const std::string& line, std::size_t& typed);

    bool finishTyping = false;
    bool nextLeprica = false;
    bool replicaFinished = false;
    int indexLeprica = 0;
    engine::Ptr<engine::Animator> panelBeforeDialog;
    std::vector<Dialog> dialogsStash;
    Dialog currentDialog;
    // The time scale before the first dialog of a run of dialogs, given back after the last.
    float timeScaleBeforeDialog = 1.0f;
    bool timeStopped = false;

    static inline engine::Ptr<DialogManager> instance;
};

} // namespace Game::DialogSystem
