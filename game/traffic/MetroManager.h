#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/core/SlowUpdateProc.h"

#include <optional>
#include <vector>

namespace engine {
class Transform;
namespace ui {
class Button;
}
} // namespace engine

namespace Game::GlobalComponent {

class Metro;
class MetroPanel;

// The metro: the station the player stands at, the way in (cutscene, wanted level, advert,
// full map, paused panel) and the ride to the chosen station.
class MetroManager : public engine::Component {
public:
    static constexpr int MaxCopStarsToLostAttention = 2;
    static constexpr float DistanceToDisableButton = 7.0f;
    static constexpr float SlowUpdateProcTime = 2.0f;

    // Throws std::runtime_error "Metro Manager not find" when none is set.
    [[nodiscard]] static MetroManager& Instance();
    [[nodiscard]] static MetroManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void RegisterMetro(Metro* metro);
    void GetInMetro();
    void TakeTheSubway();
    // Leaves the metro at the current station.
    void ExitMetro();
    void SetTerminus(Metro* metro);
    // One or two stars are forgotten on the way in; three or more stay.
    void ChangePoliceRelationOnEnter();

    bool InMetro = false;
    engine::Ptr<Metro> CurrentMetro;
    engine::Ptr<Game::GlobalComponent::MetroPanel> MetroPanel;
    std::vector<engine::Ptr<Metro>> Metros;
    engine::Ptr<Metro> TerminusMetro;
    engine::Ptr<engine::Transform> player;
    engine::Ptr<engine::ui::Button> getInButton;

private:
    void SlowUpdate();
    void AfterEntry();

    std::optional<SlowUpdateProc> slowUpdate;
    bool buttonWired = false;
    static inline engine::Ptr<MetroManager> instance;
};

} // namespace Game::GlobalComponent
