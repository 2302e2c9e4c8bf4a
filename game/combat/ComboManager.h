#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "game/weapons/BaseBuff.h"
#include "game/weapons/WeaponNameList.h"

#include <string>

class WeaponController;

namespace engine {
class Transform;
namespace ui {
class Slider;
class Text;
} // namespace ui
} // namespace engine

namespace Game::Character::CharacterController {
class HitEntity;
class Player;
} // namespace Game::Character::CharacterController

// The scene's kill counter. Every kill of the player within the window of the last one raises
// the overall combo, and the weapon combo while the same weapon (or ability) kills; the HUD
// meter shows the time left, and the controllers hear of each counted kill.
class ComboManager : public engine::Component {
public:
    using HitEntity = Game::Character::CharacterController::HitEntity;

    // One combo as it stands.
    struct ComboInfo {
        WeaponNameList WeaponNameInList = WeaponNameList::None;
        int ComboMultiplier = 0;
        engine::Ptr<HitEntity> LastVictim;
    };
    using ComboDelegate = engine::Delegate<void(const ComboInfo& curCombo)>;

    // A buff a combo starts. With MultAsStackCount the combo's multiplier sets the stacks; a
    // finisher ends its controller's other effects and blocks its combos while it runs.
    class BaseComboEffect : public BaseBuff {
    public:
        using BaseBuff::StartEffect;
        using BaseBuff::StopEffect;
        virtual void StartEffect(const ComboInfo& info);
        virtual void StopEffect(const ComboInfo& info);

        bool MultAsStackCount = false;
        bool IsFinisher = false;
    };

    // The stored manager; when none is stored (or it was destroyed), the scene is searched.
    [[nodiscard]] static ComboManager* Instance();
    // The window for that many pedestrians: factor x (90 div n), n at least 1.
    [[nodiscard]] static float CalculateMaxTime(int countPedestrians, float factor);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The player's kill: counted unless a vehicle died.
    void ComboCount(HitEntity* enemy);
    void ResetAllCombos();
    void ResetWeaponCombo();
    void ResetOverallCombo();
    // Hides the meter, or shows it with the caption (at most once per cooldown); nothing
    // unless the panel, its text and its slider are all set.
    void UpdateComboMeter(int comboMult, const std::string& weaponName, bool turnOff);
    void ManageComboMeter();
    // Seconds left in the window (0 when it passed).
    [[nodiscard]] float TimeLeft() const;
    // Seconds since the last kill.
    [[nodiscard]] float KillingDellay() const;
    void OnPlayerDie(float deathTime);

    [[nodiscard]] const ComboInfo& WeaponComboInfo() const { return weaponComboInfo; }
    [[nodiscard]] const ComboInfo& OverallComboInfo() const { return overallComboInfo; }
    [[nodiscard]] float MaxTimeInForce() const { return maxTimeBetweenKills; }

    bool DebugLog = false;
    float MaxTimeBetweenKills = 3.0f;
    // Written with a Cyrillic "С", as the scenes know it.
    bool AutoСalculateMaxTime = true;
    float AutoCalculateMult = 1.0f;
    engine::Ptr<engine::Transform> ComboPanel;
    engine::Ptr<engine::ui::Text> ComboMeterText;
    engine::Ptr<engine::ui::Slider> ComboMeterSlider;
    float ComboMeterUpdateCooldown = 0.01f;
    ComboDelegate OverallComboEvent;
    ComboDelegate WeaponComboEvent;
    engine::Ptr<Game::Character::CharacterController::Player> player;
    engine::Ptr<::WeaponController> weaponController;
    WeaponNameList previousWeapon = WeaponNameList::None;
    float maxTimeBetweenKills = 3.0f;
    // Game time of the last kill; 0: no combo runs.
    float previousKillTime = 0.0f;
    float previousComboMeterUpdateTime = 0.0f;
    int overallComboMultiplier = 0;

private:
    [[nodiscard]] bool MeterIsSet() const;
    // The weapon in the player's hand now.
    [[nodiscard]] WeaponNameList CurrentWeapon();
    [[nodiscard]] static bool PlayerInVehicle();

    ComboInfo weaponComboInfo;
    ComboInfo overallComboInfo;
    static inline engine::Ptr<ComboManager> instance;
};
