#pragma once

namespace Game::GlobalComponent::Qwest {

// The task kinds that read the world: registered by name at start-up, before a quest text is
// read, so that the text can name them by $type.
struct QwestTaskKinds {
    static void Register();
};

} // namespace Game::GlobalComponent::Qwest
