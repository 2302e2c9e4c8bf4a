/*
 * Describes a dialog and its lines to reflection. DialogManager fills a Dialog from JSON through
 * this description, so the field names here are the keys a dialog text has to use.
 */
#include "game/quests/Dialog.h"

namespace Game::DialogSystem {

void Dialog::DialogReplica::Reflect(engine::TypeBuilder<DialogReplica>& type) {
    type.Name("Game.DialogSystem.Dialog+DialogReplica")
        .Field("Actor", &DialogReplica::Actor)
        .Field("Replica", &DialogReplica::Replica);
}

void Dialog::Reflect(engine::TypeBuilder<Dialog>& type) {
    type.Name("Game.DialogSystem.Dialog")
        .Field("DialogName", &Dialog::DialogName)
        .Field("SaveDialog", &Dialog::SaveDialog)
        .Field("Replics", &Dialog::Replics);
}

} // namespace Game::DialogSystem
