#pragma once

#include "engine/core/Reflection.h"

#include <string>
#include <vector>

namespace Game::DialogSystem {

// A short scripted conversation: lines, each spoken by a named actor. Two dialogs of the
// same name count as one in the dialog queue.
class Dialog {
public:
    // One line and its speaker.
    struct DialogReplica {
        std::string Actor;
        std::string Replica;

        static void Reflect(engine::TypeBuilder<DialogReplica>& type);
    };

    std::string DialogName;
    // Marked for the editor's save of marked dialogs.
    bool SaveDialog = false;
    std::vector<DialogReplica> Replics;

    static void Reflect(engine::TypeBuilder<Dialog>& type);
};

} // namespace Game::DialogSystem
