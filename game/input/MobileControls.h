#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace Game::Character::Input {

// The camera kit's touch layer. For now the accessor and the instance; with no touch
// processor yet every control reads 0. The touch controls come with the other camera modes.
class MobileControls : public engine::Component {
public:
    // The instance; when unset, an existing one under the camera root, else a new child
    // "MobileControls" of the root.
    [[nodiscard]] static MobileControls* Instance();

    void Awake() override;

    bool isPanning = false;

private:
    static engine::Ptr<MobileControls> instance;
};

} // namespace Game::Character::Input
