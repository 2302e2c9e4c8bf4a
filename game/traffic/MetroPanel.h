#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/math/Color.h"

#include <memory>

namespace engine {
class Animator;
class Sprite;
class Transform;
} // namespace engine
class MenuPanelManager;

namespace Game::GlobalComponent {

class Metro;
class MetroManager;

// The metro's screen over the full map: the game pauses while it is shown, the stations show
// their metro icons (current, chosen, others in their colours) and the chosen one pulses.
class MetroPanel : public engine::Component {
public:
    struct AnimationSetup {
        float Scale = 2.0f;
        engine::Color StartColor = engine::Color::white;
        engine::Color EndColor = engine::Color::green;
        float timePerFrame = 2.0f;
    };

    [[nodiscard]] static MetroPanel* Instance() { return instance.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the panel through the panel manager, unless the player is dead.
    void Open();
    // Back to the panel that was open before.
    void Close();
    void CheckSelected();

    std::shared_ptr<engine::Sprite> MenuMapSprite;
    std::shared_ptr<engine::Sprite> MetroMapSprite;
    // The metro icons' scale, in map units.
    float NormalScale = 0.0002f;
    engine::Ptr<engine::Animator> MetroPaneleAnimator;
    engine::Ptr<::MenuPanelManager> MenuManager;
    AnimationSetup AnimationSettings;

private:
    [[nodiscard]] MetroManager* Manager();

    engine::Ptr<MetroManager> manager;
    engine::Ptr<Metro> animatedMetro;
    float timer = 0.0f;
    engine::Ptr<engine::Animator> previousPanel;
    static inline engine::Ptr<MetroPanel> instance;
};

} // namespace Game::GlobalComponent
