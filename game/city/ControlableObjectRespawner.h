#pragma once

#include "game/city/ObjectRespawner.h"

namespace Game::GlobalComponent {

// A respawn spot whose template code can swap (the garage's spot).
class ControlableObjectRespawner : public ObjectRespawner {
public:
    // Nothing for no template. The object held goes back to its pool first when
    // instantReturn; the template (and its kind, unless None) becomes the spot's, due at once;
    // an active spot spawns it now (or keeps the old object it still holds).
    void SetNewObject(engine::GameObject* newObject, RespawnedObjectType newObjectType,
                      bool instantReturn);
    [[nodiscard]] engine::GameObject* GetControlledObject() const { return controlledObject.get(); }
};

} // namespace Game::GlobalComponent
