#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "engine/time/Routine.h"
#include "game/weapons/DamageType.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Transform;
} // namespace engine
namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

class GameEvent;
class MenuPanelManager;

namespace Game::Character::CharacterController {
class Player;
}

// Runs the player's death: fades to black over the HUD's death panel, brings the body back at
// the nearest port after drowning, at the police station when the police killed it, else at
// the hospital, types the death message and waits for the player to continue; then charges
// the respawn (or offers the help video instead), fades back in and reports the death.
class PlayerDieManager : public engine::Component {
public:
    using DamageType = Game::Character::CharacterController::DamageType;
    using PlayerDied = engine::Delegate<void(float timeOfDeath)>;
    using PlayerResurrect = engine::Delegate<void(float time)>;

    static constexpr float DeadEventDelay = 2.0f;
    static constexpr float ClearAroundRadius = 260.0f;

    // The HUD's parts of the death screen.
    struct UILinks {
        engine::Ptr<::MenuPanelManager> MenuManager;
        engine::Ptr<engine::Animator> DeadPanel;
        engine::Ptr<engine::ui::Image> BlackScreen;
        engine::Ptr<engine::ui::Text> DeadMessageText;
    };

    // A special ragdoll template for one damage type.
    struct RagdolChanger {
        DamageType LastHitDamageType = DamageType::Instant;
        engine::Ptr<engine::GameObject> ChangedRagdoll;
    };

    // Where and for how much the player comes back.
    struct RessurectInfo {
        engine::Ptr<engine::Transform> RessurectTransform;
        int RessurectCost = 0;
        bool WeaponLost = false;
    };

    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static PlayerDieManager* Instance();
    // The current body.
    [[nodiscard]] Game::Character::CharacterController::Player* player() const;

    // The continue button's handler by name: "Continue".
    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;

    // Starts the death flow, unless one runs; marks the player dead in any case.
    void OnPlayerDie();
    // The death panel's continue button.
    void Continue();
    // The ragdoll of the first changer of that damage type, or null.
    [[nodiscard]] engine::GameObject* GetSpecificRagdoll(DamageType lastDamageType) const;
    // The answer of the help offer (true: the video was watched) or the direct payment.
    void PayRessurectCost(bool answer);
    void ChangeRessurectInfo();
    void RessurectPlayer();
    void ResetPanel();

    [[nodiscard]] const RessurectInfo& CurrentRessurectInfo() const { return currentRessurectInfo; }
    [[nodiscard]] bool DeadEventTriggered() const { return deadEventTriggered; }

    UILinks Links;
    float BlackScreenLevel = 1.0f;
    float FadeSpeed = 0.1f;
    std::string DeadMessage;
    float TextTypingDelay = 0.2f;
    float WaitingTime = 1.0f;
    bool LostWeaponAfterDead = true;
    int HospitalRessurectCost = 500;
    engine::Ptr<engine::GameObject> HospitalRessurectPoint;
    int PoliceRessurectCost = 1000;
    engine::Ptr<engine::GameObject> PoliceRessurectPoint;
    std::vector<engine::Ptr<engine::GameObject>> Ports;
    bool dieInCar = false;
    std::vector<RagdolChanger> RagdolChangers;
    PlayerDied PlayerDiedEvent;
    PlayerResurrect PlayerResurrectEvent;
    bool isDied = false;
    engine::Ptr<GameEvent> OnPlayerDieEvent;
    engine::Ptr<engine::GameObject> diePanel;

private:
    engine::Routine FadeOut();
    engine::Routine FadeIn();
    void SetBlackScreenAlpha(float alpha);
    [[nodiscard]] float BlackScreenAlpha() const;

    static engine::Ptr<PlayerDieManager> instance;

    bool deadEventTriggered = false;
    RessurectInfo currentRessurectInfo;
    engine::Ptr<engine::Animator> prevPanel;
};
