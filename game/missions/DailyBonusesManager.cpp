/*
 * Offers one gift a day from a repeating list and pays it out. Awake loads the stored position and
 * time, and Start opens the panel if a gift is due; opening pauses the game and builds one entry
 * per gift. Selecting an entry fills the reward lines from pooled objects. ProceedCurrentBonus
 * pays the gift, stores the next position with today's midnight and closes the panel, which
 * resumes the game.
 */
#include "game/missions/DailyBonusesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/core/BaseProfile.h"
#include "game/core/PoolManager.h"
#include "game/core/TimeManager.h"
#include "game/missions/DailyBonusUIButton.h"
#include "game/shop/GameItem.h"
#include "game/shop/ShopManager.h"
#include "game/ui/BackButton.h"
#include "game/ui/BonusInfoPrimitive.h"
#include "game/ui/UIGame.h"

#include <algorithm>
#include <climits>

namespace {

const engine::Vector3 SelectedScale(1.3f, 1.3f, 1.0f);

// A value and its gain, kept within an int.
int Raised(int value, int gain) {
    // The sum is formed in a wider type, because the int addition itself could overflow. A value
    // of 2147483647 with a gain of 5 stays at 2147483647.
    const long long sum = static_cast<long long>(value) + gain;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

std::string Line(const char* label, int amount) {
    std::string text(label);
    text += std::to_string(amount);
    return text;
}

} // namespace

DailyBonusesManager* DailyBonusesManager::Instance() {
    // Searches the scene when no instance is registered, so callers running before Awake can still
    // find the manager.
    if (!instance) {
        instance = engine::FindObjectOfType<DailyBonusesManager>();
    }
    return instance.get();
}

void DailyBonusesManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("ProceedCurrentBonus", &DailyBonusesManager::ProceedCurrentBonus);
}

void DailyBonusesManager::Awake() {
    instance = this;
    Init();
}

void DailyBonusesManager::Start() {
    if (inited && SomeBonusAvailable()) {
        ShowBonusesPanel();
    }
}

void DailyBonusesManager::OnDestroy() {
    // Another manager may have registered since; destroying this one must not clear that
    // registration.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void DailyBonusesManager::Init() {
    // Loading a second time would overwrite the position and time held in memory with the stored
    // ones.
    if (inited) {
        return;
    }
    currentBonusIndex = todayBonusIndex = BaseProfile::ResolveValue<int>(currentBonusIndexKey, 0);
    bonusReceivingTime = BaseProfile::ResolveValue<std::int64_t>(bonusReceivingTimeKey, 0);
    inited = true;
}

bool DailyBonusesManager::SomeBonusAvailable() const {
    // An empty list is never due, which keeps Start from opening a panel with nothing to give.
    return !Bonuses.empty() && TimeManager::AnotherDay(bonusReceivingTime);
}

int DailyBonusesManager::Wrapped(int index) const {
    // A stored position may no longer fit the list. With 7 gifts, 6 stays 6, while 7 and -1 both
    // become 0.
    return index >= 0 && index < static_cast<int>(Bonuses.size()) ? index : 0;
}

engine::GameObject* DailyBonusesManager::Panel() const {
    const engine::ui::ScrollRect* list = BonusListRect.get();
    if (list == nullptr || list->transform()->parent() == nullptr) {
        return nullptr;
    }
    // The panel is the scroll list's parent, so moving the list in the hierarchy changes which
    // object is shown and hidden.
    return list->transform()->parent()->gameObject();
}

engine::Transform* DailyBonusesManager::ListContent() const {
    const engine::ui::ScrollRect* list = BonusListRect.get();
    if (list == nullptr || list->content.get() == nullptr) {
        return nullptr;
    }
    return list->content->transform();
}

void DailyBonusesManager::ShowBonusesPanel() {
    // Returns before pausing, so an empty list cannot leave the game paused with no panel to
    // close.
    if (Bonuses.empty()) {
        return;
    }
    // Wrapped before the list is built, because the icons and the initial selection both use the
    // position as an index.
    currentBonusIndex = Wrapped(currentBonusIndex);
    todayBonusIndex = Wrapped(todayBonusIndex);
    if (UIGame* ui = UIGame::Instance()) {
        ui->Pause();
    }
    BackButton::ChangeBackButtonsStatus(false);
    if (engine::GameObject* panel = Panel()) {
        panel->SetActive(true);
    }
    GenerateBonusList();
}

// Undoes what ShowBonusesPanel did: the pause, the disabled back buttons and the visible panel
// must be reversed together.
void DailyBonusesManager::HideBonusesPanel() {
    if (UIGame* ui = UIGame::Instance()) {
        ui->Resume();
    }
    BackButton::ChangeBackButtonsStatus(true);
    if (engine::GameObject* panel = Panel()) {
        panel->SetActive(false);
    }
}

void DailyBonusesManager::GenerateBonusList() {
    engine::Transform* content = ListContent();
    if (content == nullptr || EmptyBonus.get() == nullptr) {
        return;
    }
    for (int i = 0; i < static_cast<int>(Bonuses.size()); ++i) {
        engine::GameObject* entry = engine::Instantiate(EmptyBonus.get(), content, false);
        entry->transform()->SetLocalScale(engine::Vector3::one);
        if (auto* button = entry->GetComponent<DailyBonusUIButton>()) {
            button->BonusID = i;
            if (engine::ui::Image* image = button->Image.get()) {
                const DailyBonus& bonus = Bonuses[static_cast<std::size_t>(i)];
                // Gifts before the current position show as received. At position 2, entries 0 and
                // 1 get the received icon and entry 2 onwards the normal one.
                image->SetSprite(i < currentBonusIndex ? bonus.ReceivedIcon : bonus.Icon);
            }
        }
    }
    SelectBonusUIButton(BonusButtonByIndex(currentBonusIndex));
}

void DailyBonusesManager::SelectBonusUIButton(DailyBonusUIButton* bonusButton) {
    if (bonusButton == nullptr) {
        return;
    }
    if (DailyBonusUIButton* previous = currentSelected.get()) {
        // The old entry shrinks before the new one grows, so tapping the selected entry again
        // leaves it enlarged.
        previous->transform()->SetLocalScale(engine::Vector3::one);
    }
    currentSelected = bonusButton;
    bonusButton->transform()->SetLocalScale(SelectedScale);
    ShowBonusInfo(bonusButton->BonusID);
}

void DailyBonusesManager::ShowBonusInfo(int bonusID) {
    if (bonusID < 0 || bonusID >= static_cast<int>(Bonuses.size())) {
        return;
    }
    const DailyBonus& bonus = Bonuses[static_cast<std::size_t>(bonusID)];
    const ShopManager* shop = ShopManager::Instance();
    RewardLines lines;
    // Zero amounts get no line: a gift of 5 gems, no money and no item shows a single line.
    // Without a shop the lines still appear, with no icon.
    if (bonus.Gems != 0) {
        lines.emplace_back(Line("宝石：", bonus.Gems), shop ? shop->ShopIcons.Gems : nullptr);
    }
    if (bonus.Money != 0) {
        lines.emplace_back(Line("代币：", bonus.Money), shop ? shop->ShopIcons.Money : nullptr);
    }
    if (const GameItem* item = bonus.Item.get()) {
        lines.emplace_back(item->ShopVariables.Name, item->ShopVariables.ItemIcon);
    }
    ShowBonusReward(lines, false);
}

void DailyBonusesManager::ShowBonusReward(const RewardLines& output, bool /*isAvailable*/) {
    // Earlier lines go back to the pool first, otherwise each selection would add its lines below
    // the previous ones.
    ClearRewardContainer();
    engine::Transform* container = ContentContainer.get();
    if (container == nullptr || InfoPrimitivePrefab.get() == nullptr) {
        return;
    }
    for (const auto& [text, sprite] : output) {
        auto* line =
            PoolManager::Instance().GetFromPool<BonusInfoPrimitive>(InfoPrimitivePrefab.get());
        line->transform()->SetParent(container, false);
        // The scale is set again after parenting, as a pooled line may still carry one from
        // earlier use.
        line->transform()->SetLocalScale(engine::Vector3::one);
        if (engine::ui::Text* info = line->InfoText.get()) {
            info->SetText(text);
        }
        if (engine::ui::Image* icon = line->IconImage.get()) {
            icon->SetSprite(sprite);
        }
    }
}

void DailyBonusesManager::ClearRewardContainer() {
    engine::Transform* container = ContentContainer.get();
    if (container == nullptr) {
        return;
    }
    // The children are collected before any is returned, because returning one may take it out of
    // the container and shift the indices of the rest.
    std::vector<engine::GameObject*> lines;
    for (int i = 0; i < container->childCount(); ++i) {
        lines.push_back(container->GetChild(i)->gameObject());
    }
    for (engine::GameObject* line : lines) {
        PoolManager::Instance().ReturnToPool(line);
    }
}

DailyBonusUIButton* DailyBonusesManager::BonusButtonByIndex(int index) const {
    engine::Transform* content = ListContent();
    // The child's place in the list is taken as the gift's index. A place out of range gives null,
    // which SelectBonusUIButton ignores.
    if (content == nullptr || index < 0 || index >= content->childCount()) {
        return nullptr;
    }
    return content->GetChild(index)->GetComponent<DailyBonusUIButton>();
}

const DailyBonus* DailyBonusesManager::GetTodayBonus() const {
    if (Bonuses.empty()) {
        return nullptr;
    }
    return &Bonuses[static_cast<std::size_t>(Wrapped(todayBonusIndex))];
}

void DailyBonusesManager::ProceedCurrentBonus() {
    // A second tap after the gift was taken today pays nothing more.
    const DailyBonus* bonus = SomeBonusAvailable() ? GetTodayBonus() : nullptr;
    if (bonus == nullptr) {
        HideBonusesPanel();
        return;
    }
    if (PlayerInfoManager::Instance() == nullptr) {
        // Nothing could be paid: the gift stays offered.
        engine::Log::Warning("DailyBonusesManager: no player values to pay the gift to");
        return;
    }
    ProceedBonus(*bonus);
    const int next = Wrapped(todayBonusIndex) + 1;
    // Past the last gift the cycle begins again: with 7 gifts, position 6 gives 7 and becomes 0,
    // while position 2 simply becomes 3.
    currentBonusIndex = next >= static_cast<int>(Bonuses.size()) ? 0 : next;
    // This is the value SomeBonusAvailable compares with, so it blocks further payment until the
    // day changes.
    bonusReceivingTime = TimeManager::TodayMidnight();
    {
        // Position and time are stored within one batch because they belong together: a new
        // position with the old time would offer the next gift on the same day.
        BaseProfile::SaveBatch batch;
        BaseProfile::StoreValue<int>(currentBonusIndex, currentBonusIndexKey);
        BaseProfile::StoreValue<std::int64_t>(bonusReceivingTime, bonusReceivingTimeKey);
    }
    HideBonusesPanel();
}

void DailyBonusesManager::ProceedBonus(const DailyBonus& bonus) {
    if (PlayerInfoManager::Instance() == nullptr) {
        return;
    }
    // Money and gems are added to the present values and capped by Raised, so a large gift cannot
    // wrap a balance round to negative.
    PlayerInfoManager::SetMoney(Raised(PlayerInfoManager::Money(), bonus.Money));
    PlayerInfoManager::SetGems(Raised(PlayerInfoManager::Gems(), bonus.Gems));
    if (GameItem* item = bonus.Item.get()) {
        // Without a shop the item is skipped, though the money and gems above have already been
        // paid.
        if (ShopManager* shop = ShopManager::Instance()) {
            shop->Give(item, false);
        }
    }
}
