/*
 * Spends upgrade points on stat levels and keeps the rows of the upgrade screen in step. A row
 * passes its click to the manager, which checks points, level gate and stat maximum, then takes
 * the point, saves the stat, moves the bar and updates the player's body. Rows redraw their button
 * when enabled, after a click and when the point count changes. Points and player level are read
 * from PlayerInfoManager, stat levels from StatsManager.
 */
#include "game/characters/UpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/GameManager.h"

#include <string>

namespace {

using Game::Character::Stats::MaxStatLevel;
using Game::Character::Stats::StatsListName;
using Game::Character::Stats::StatsManager;

int PlayerLevel() {
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    return info != nullptr ? info->GetInfoValue(PlayerInfoType::LvL) : 1;
}

// Without the info manager there are 0 points, which blocks every upgrade.
int UpgradePointsLeft() {
    const PlayerInfoManager* info = PlayerInfoManager::Instance();
    return info != nullptr ? info->GetInfoValue(PlayerInfoType::UpgradePoints) : 0;
}

void DebugMessage(const char* text) {
    if (GameManager::ShowDebugs) {
        engine::Log::Info(text);
    }
}

} // namespace

UpgradeManager* UpgradeManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<UpgradeManager>();
    }
    return instance.get();
}

void UpgradeManager::Awake() {
    if (!instance) {
        instance = this;
    }
}

// With a table of 1, 3, 5 and player level 3, a stat at level 1 may rise (3 >= 3) but one at level
// 2 may not (3 < 5). An empty table means no gate. The element must not be null.
bool UpgradeManager::EnoughLevelForStatUping(const UpgradeElement* element) const {
    if (LevelPerStatLevel.empty()) {
        return true;
    }
    const int level = PlayerLevel();
    // Reaching the last entry opens the gate for all stat levels, so the stat need not be read.
    if (level >= LevelPerStatLevel.back()) {
        return true;
    }
    const int statLevel = StatsManager::GetStat(StatsListName(element->stat));
    // A table shorter than the stat levels gates the missing ones by its last entry.
    std::size_t index = static_cast<std::size_t>(statLevel);
    if (index >= LevelPerStatLevel.size()) {
        engine::Log::Warning("UpgradeManager: LevelPerStatLevel has no entry for stat level " +
                             std::to_string(statLevel) + "; its last entry gates it");
        index = LevelPerStatLevel.size() - 1;
    }
    return level >= LevelPerStatLevel[index];
}

void UpgradeManager::Upgrade(UpgradeElement* element) {
    if (element == nullptr) {
        return;
    }
    if (UpgradePointsLeft() <= 0 || !EnoughLevelForStatUping(element)) {
        DebugMessage("Not enught upgrade points or not Enough Level For Stat Uping");
        return;
    }
    const char* name = StatsListName(element->stat);
    const int level = StatsManager::GetStat(name);
    // Tested before the point is taken, so a stat at its maximum costs nothing.
    if (level >= MaxStatLevel) {
        DebugMessage("max lvl for this stat");
        return;
    }
    // The manager pointer needs no check here: a point count above 0 can only have been read
    // through it.
    PlayerInfoManager::Instance()->ChangeInfoValue(PlayerInfoType::UpgradePoints, -1, false);
    StatsManager::SaveStat(name, level + 1);
    if (engine::ui::Slider* bar = element->progressBar.get()) {
        bar->SetValue(static_cast<float>(level + 1));
    }
    if (PlayerManager* manager = PlayerManager::Instance()) {
        if (auto* body = manager->Player.get()) {
            body->UpdateStats(true);
        }
    }
}

void UpgradeManager::SwitchBackground(PanelsList panel) {
    for (const UpgradePanel& tab : Panels) {
        // Exactly the tabs of the given panel show their on state; if none matches, all show off.
        const bool selected = tab.type == panel;
        if (engine::GameObject* on = tab.OnState.get()) {
            on->SetActive(selected);
        }
        if (engine::GameObject* off = tab.OffState.get()) {
            off->SetActive(!selected);
        }
    }
}

void UpgradeElement::RegisterMethods(engine::MethodTable& table) {
    table.Add("Upgrade", &UpgradeElement::Upgrade);
    table.Add("SwitchButton", &UpgradeElement::SwitchButton);
}

void UpgradeElement::Start() {
    if (engine::ui::Slider* bar = progressBar.get()) {
        bar->SetValue(static_cast<float>(StatsManager::GetStat(StatsListName(stat))));
    }
    if (PlayerInfoManager* info = PlayerInfoManager::Instance()) {
        // The callback can outlive this row, so it holds a Ptr and checks it rather than capturing
        // a raw this.
        engine::Ptr<UpgradeElement> self(this);
        info->AddOnValueChangedEvent(PlayerInfoType::UpgradePoints, [self](int) {
            if (UpgradeElement* element = self.get()) {
                element->RefreshButton();
            }
        });
    }
}

void UpgradeElement::OnEnable() {
    RefreshButton();
}

// Does not look at the stat maximum; RefreshButton and the manager's Upgrade test that themselves.
bool UpgradeElement::IsCanRaise() const {
    const UpgradeManager* manager = UpgradeManager::Instance();
    return UpgradePointsLeft() > 0 &&
           (manager == nullptr || manager->EnoughLevelForStatUping(this));
}

void UpgradeElement::RefreshButton() {
    engine::ui::Image* image = ButtonImage.get();
    if (image == nullptr) {
        return;
    }
    // Two separate signals: a faded image means no points or too low a level, while a stat at its
    // maximum hides the image altogether.
    image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, IsCanRaise() ? 1.0f : 0.3f));
    image->SetEnabled(StatsManager::GetStat(StatsListName(stat)) < MaxStatLevel);
}

void UpgradeElement::Upgrade() {
    if (UpgradeManager* manager = UpgradeManager::Instance()) {
        manager->Upgrade(this);
    }
    // Needed even though point changes also trigger a refresh, because the manager takes the point
    // before it saves the new stat level.
    RefreshButton();
}

void UpgradeElement::SwitchButton() {
    if (UpgradeManager* manager = UpgradeManager::Instance()) {
        manager->SwitchBackground(panel);
    }
}
