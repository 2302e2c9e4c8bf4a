#include "content/scenes/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/flow/LoadSceneController.h"

namespace content::scenes {

// Until the device test exists the scene measures and stores nothing; it only holds the
// loader back to the menu that the test will call.
void BuildPerformanceDetecting(engine::Scene& scene) {
    engine::GameObject* root = engine::GameObject::Create("PerformanceDetecting", scene);
    engine::GameObject* loader = engine::GameObject::Create("MainMenuLoader", scene);
    loader->transform()->SetParent(root->transform());
    loader->AddComponent<LoadSceneController>()->SceneToLoad = Constants::Scenes::Menu;
}

} // namespace content::scenes
