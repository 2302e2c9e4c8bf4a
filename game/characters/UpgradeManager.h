#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/characters/StatsManager.h"
#include "game/ui/UpgradePanel.h"

#include <vector>

namespace engine::ui {
class Image;
class Slider;
} // namespace engine::ui

class UpgradeElement;

// The upgrade screen: spends upgrade points on stat levels, gated by the player's level.
class UpgradeManager : public engine::Component {
public:
    // The stored instance; when none is stored, the scene is searched.
    [[nodiscard]] static UpgradeManager* Instance();

    void Awake() override;

    // The level gate of the element's stat at its saved level.
    [[nodiscard]] bool EnoughLevelForStatUping(const UpgradeElement* element) const;
    void Upgrade(UpgradeElement* element);
    void UpgradeStat(UpgradeElement* element) { Upgrade(element); }
    void SwitchBackground(PanelsList panel);

    std::vector<UpgradePanel> Panels;
    // The player level needed to raise a stat from level i.
    std::vector<int> LevelPerStatLevel;

private:
    static inline engine::Ptr<UpgradeManager> instance;
};

// One stat row of the upgrade screen.
class UpgradeElement : public engine::Component {
public:
    using StatsList = Game::Character::Stats::StatsList;

    void Start() override;
    void OnEnable() override;
    static void RegisterMethods(engine::MethodTable& table);

    // Upgrade points left and the level gate allows.
    [[nodiscard]] bool IsCanRaise() const;
    void RefreshButton();
    void Upgrade();
    void SwitchButton();

    PanelsList panel = PanelsList::none;
    StatsList stat = StatsList::none;
    engine::Ptr<engine::ui::Image> ButtonImage;
    engine::Ptr<engine::ui::Slider> progressBar;
};
