/*
 * Creates one object in the given scene to hold the privacy policy manager, and passes it the
 * policy's link from the game settings.
 */
#include "content/scenes/Scenes.h"

#include "content/GameSettings.h"
#include "engine/core/GameObject.h"
#include "game/flow/PrivacyPolicyManager.h"

namespace content::scenes {

void BuildPrivacyPolicy(engine::Scene& scene) {
    engine::GameObject* root = engine::GameObject::Create("PrivacyPolicy", scene);
    auto* manager = root->AddComponent<Tarvik::Top::Common::PrivacyPolicy::PrivacyPolicyManager>();
    manager->policyLink = GameSettings::Get().PrivacyPolicyUrl;
}

} // namespace content::scenes
