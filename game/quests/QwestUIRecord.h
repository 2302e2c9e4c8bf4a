#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"

#include <memory>

namespace Game::GlobalComponent::Qwest {

class Qwest;

// One line of the pause menu's quest list: its quest, with select and cancel buttons.
class QwestUIRecord : public engine::Component {
public:
    static void RegisterMethods(engine::MethodTable& table);
    // The quest becomes the marked one, unless a massacre runs.
    void RecordClick();
    // The quest fails (its countdown ends first).
    void CancelQwest();

    std::weak_ptr<Game::GlobalComponent::Qwest::Qwest> Qwest;

private:
    void RefreshList();
};

} // namespace Game::GlobalComponent::Qwest
