#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game::Character::Collision {

// Fades the see-through occluders the camera collision reports toward TransparencyMax while
// the reports keep coming, and back to their own alpha once they stop for fadeoutTimerMax.
// The fade changes the main colour of the object's shared material, so every object sharing
// that material fades with it.
class TransparencyManager : public engine::Component {
public:
    struct TransObject {
        float originalAlpha = 1.0f;
        bool fadeIn = false;
        float fadeoutTimer = 0.0f;
    };

    static constexpr float fadeoutTimerMax = 0.1f;

    // The stored manager; else one on a new child "TransparencyManager" of the camera root.
    [[nodiscard]] static TransparencyManager* Instance();

    void Awake() override;
    void Update() override;
    // Every faded object gets its own alpha back.
    void OnApplicationQuit() override;

    // The object is seen through in this collision step.
    void UpdateObject(engine::GameObject* obj);

    // The alpha of the main colour of the object's own mesh renderer's shared material; 1
    // without renderer or material.
    [[nodiscard]] static float GetAlpha(const engine::GameObject* obj);
    // Replaces that alpha, keeping the colour; nothing without renderer or material.
    static void SetAlpha(engine::GameObject* obj, float alpha);

    [[nodiscard]] bool IsFading(const engine::GameObject* obj) const;
    [[nodiscard]] std::size_t Count() const { return objects.size(); }

    float TransparencyMax = 0.5f;
    float TransparencyFadeOut = 0.2f;
    float TransparencyFadeIn = 0.1f;

private:
    static engine::Ptr<TransparencyManager> instance;

    float fadeVelocity = 0.0f;
    // In order of first report, the order the fades advance in.
    std::vector<std::pair<engine::Ptr<engine::GameObject>, TransObject>> objects;
};

} // namespace Game::Character::Collision
