/*
 * Destroys the whole object of a duplicate, returning before the kept pointer or the scene
 * persistence is touched.
 */
#include "game/services/AdsPrefabController.h"

#include "engine/core/GameObject.h"

void AdsPrefabController::Awake() {
    if (created && created.get() != this) {
        Destroy(gameObject());
        return;
    }
    created = this;
    DontDestroyOnLoad(gameObject());
}
