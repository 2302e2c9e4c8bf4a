#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}

// The scene's mini-map. For now what the player's set-up gives it: the object it follows.
class MiniMap : public engine::Component {
public:
    // The stored map; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static MiniMap* Instance();

    void Awake() override;

    engine::Ptr<engine::GameObject> Target;

private:
    static inline engine::Ptr<MiniMap> instance;
};
