#include "content/Content.h"

#include "content/EmbeddedAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace content {

void RegisterContent(engine::World& world) {
    RegisterEmbeddedAssets();
    // Until the scene flow exists, the game starts in a bare placeholder.
    world.RegisterScene("Placeholder", [](engine::Scene& scene) {
        engine::GameObject* ground = engine::GameObject::Create("Ground", scene);
        ground->transform()->SetLocalScale(engine::Vector3(100.0f, 1.0f, 100.0f));
        engine::GameObject::Create("Sun", scene);
    });
}

} // namespace content
