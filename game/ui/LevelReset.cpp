/*
 * Reloads the active scene by its name when clicked; with no active scene a click does nothing.
 */
#include "game/ui/LevelReset.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <string>

void LevelReset::OnPointerClick(engine::PointerEventData&) {
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) {
        const std::string name = active->name();
        (void)engine::SceneManager::LoadSceneAsync(name);
    }
}
