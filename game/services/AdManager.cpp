/*
 * Creates the component on demand and keeps it in _single, so later calls find the same one.
 */
#include "game/services/AdManager.h"

#include "engine/core/GameObject.h"

AdManager& AdManager::single() {
    if (!_single) {
        engine::GameObject* object = engine::GameObject::Create("AdManager");
        engine::Object::DontDestroyOnLoad(object);
        _single = object->AddComponent<AdManager>();
    }
    return *_single;
}
