/*
 * Holds the player's numeric values in memory, one clamped InfoItem per type, and mirrors them to
 * BaseProfile. Each change goes through Item and then AfterChange, which stores the value if it
 * has risen far enough and calls the listeners of that type. Two of those listeners, added when a
 * Game or Menu scene loads, feed the lifetime totals from the last change of gems and money.
 * Smaller changes reach the profile through SaveAllInfoValues on pause, on quit and when such a
 * scene unloads. Awake must have run before the static Get and Set, which throw without an
 * instance.
 */
#include "game/characters/PlayerInfoManager.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/PlayerManager.h"
#include "game/core/BaseProfile.h"
#include "game/ui/UIGame.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// Indexed by the numeric value of PlayerInfoType, so the order must follow the enum. The names are
// also the front part of the save keys: changing one cuts the link to values already stored under
// it.
constexpr std::array<const char*, PlayerInfoManager::TypeCount> TypeNames = {
    "Money",           "Gems",
    "Experience",      "LvL",
    "VipLvL",          "UpgradePoints",
    "AllReceivedGems", "TotalReceivedMoney",
    "TotalSpentMoney", "TotalTimeInGame",
};

bool SavedScene(const engine::Scene* scene) {
    return scene != nullptr && (scene->name() == "Game" || scene->name() == "Menu");
}

} // namespace

const char* PlayerInfoTypeName(PlayerInfoType type) {
    // A negative value turns into a huge index, so the single comparison below covers both ends of
    // the range.
    const auto index = static_cast<std::size_t>(type);
    return index < TypeNames.size() ? TypeNames[index] : "";
}

// A copy counts its current value as already saved and does not take over the last change.
PlayerInfoManager::InfoItem::InfoItem(const InfoItem& other)
    : minValue(other.minValue), maxValue(other.maxValue), vipMultipler(other.vipMultipler),
      changeToSave(other.changeToSave), currentValue(other.currentValue),
      lastSavedValue(other.currentValue) {}

PlayerInfoManager::InfoItem::InfoItem(int startValue, int min, int max, float vipMult, int saveStep)
    : minValue(min), maxValue(max), vipMultipler(vipMult), changeToSave(saveStep),
      currentValue(startValue), lastSavedValue(startValue) {}

// The sum is made in 64 bits so that it cannot overflow before the clamp. Money of 100 with an
// amount of -250 gives -150 and ends at its minimum, 0.
void PlayerInfoManager::InfoItem::Apply(long long amount) {
    const long long sum = static_cast<long long>(currentValue) + amount;
    currentValue = static_cast<int>(std::clamp<long long>(sum, minValue, maxValue));
}

void PlayerInfoManager::InfoItem::SetValue(int value) {
    const long long change = static_cast<long long>(value) - currentValue;
    // Records the change asked for, not the one the limits let through: setting Money from 50 to
    // -100 notes -150 although the value only falls to 0. The difference of two ints can exceed 32
    // bits, so the note is clamped while Apply gets the full number.
    lastValueChange = static_cast<int>(std::clamp<long long>(change, INT32_MIN, INT32_MAX));
    Apply(change);
}

void PlayerInfoManager::InfoItem::ChangeCurrentValue(int amount, bool useVipMultipler) {
    long long change = amount;
    if (useVipMultipler) {
        const float vip =
            instance ? static_cast<float>(instance->GetInfoValue(PlayerInfoType::VipLvL)) : 0.0f;
        // The multiplier is a percentage per VIP level: with multiplier 10, level 3 and amount 200
        // the bonus is 60 and the total 260. At level 0, or without an instance, there is no
        // bonus.
        const float bonus = vipMultipler * vip * static_cast<float>(amount) / 100.0f;
        const float total = static_cast<float>(amount) + bonus;
        // Truncated toward zero, kept inside the 32-bit range before it is applied.
        change = static_cast<long long>(std::clamp(total, -2147483648.0f, 2147483520.0f));
    }
    // The upper bound above is the largest float below 2^31. INT32_MAX itself would round up to
    // 2^31 as a float and no longer fit in an int.
    lastValueChange = static_cast<int>(std::clamp<long long>(change, INT32_MIN, INT32_MAX));
    Apply(change);
}

bool PlayerInfoManager::InfoItem::AvaibleToSave() const {
    // The difference is signed, so only a rise counts: with a step of 1000 and 2000 last saved,
    // 2999 waits and 3000 is stored. A fall is left to SaveAllInfoValues.
    return static_cast<long long>(currentValue) - lastSavedValue >= changeToSave;
}

std::string PlayerInfoManager::SaveKey(PlayerInfoType type) {
    return std::string(PlayerInfoTypeName(type)) + SavedInfoSubstring;
}

const PlayerInfoManager::InfoItem& PlayerInfoManager::DefaultItem(PlayerInfoType type) {
    // The arguments are start, minimum, maximum, VIP multiplier and save step. A step of 1 stores
    // each level gained at once, while money and experience wait for a rise of 1000. Types not
    // listed share the plain item.
    static const std::map<PlayerInfoType, InfoItem> defaults = {
        {PlayerInfoType::VipLvL, InfoItem(0, 0, VipLvLmaxValue, 1.0f, 1)},
        {PlayerInfoType::LvL, InfoItem(1, 1, LevelMaxValue, 1.0f, 1)},
        {PlayerInfoType::Money,
         InfoItem(0, 0, MoneyMaxValue, static_cast<float>(MoneyVipMultipler), 1000)},
        {PlayerInfoType::Experience,
         InfoItem(0, 0, UniversalMaxValue, static_cast<float>(ExpVipMultipler), 1000)},
        {PlayerInfoType::TotalSpentMoney,
         InfoItem(0, -UniversalMaxValue, UniversalMaxValue, 0.0f, 1000)},
    };
    static const InfoItem plain;
    const auto found = defaults.find(type);
    return found != defaults.end() ? found->second : plain;
}

const std::vector<PlayerInfoType>& PlayerInfoManager::NotClearedInfo() {
    static const std::vector<PlayerInfoType> kept = {
        PlayerInfoType::AllReceivedGems, PlayerInfoType::TotalReceivedMoney,
        PlayerInfoType::TotalSpentMoney, PlayerInfoType::TotalTimeInGame};
    return kept;
}

int PlayerInfoManager::Get(PlayerInfoType type) {
    if (!instance) {
        throw std::logic_error("PlayerInfoManager is not initialized");
    }
    return instance->GetInfoValue(type);
}

void PlayerInfoManager::Set(PlayerInfoType type, int value) {
    if (!instance) {
        throw std::logic_error("PlayerInfoManager is not initialized");
    }
    instance->SetInfoValue(type, value);
}

void PlayerInfoManager::Awake() {
    if (instance && instance.get() != this) {
        // A duplicate leaves before it subscribes or loads anything. Its subscribed flag stays
        // false, so its OnDestroy neither removes handlers nor clears the instance of the first
        // manager.
        Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::sceneLoaded().Add(this, &PlayerInfoManager::OnSceneLoaded);
    engine::SceneManager::sceneUnloaded().Add(this, &PlayerInfoManager::OnSceneUnloaded);
    subscribed = true;
    InitInfoDictionary();
    DontDestroyOnLoad(gameObject());
}

void PlayerInfoManager::OnDestroy() {
    if (subscribed) {
        engine::SceneManager::sceneLoaded().Remove(this, &PlayerInfoManager::OnSceneLoaded);
        engine::SceneManager::sceneUnloaded().Remove(this, &PlayerInfoManager::OnSceneUnloaded);
    }
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void PlayerInfoManager::OnApplicationPause(bool paused) {
    // A paused mobile app can be ended by the system without a quit call, so this may be the last
    // chance to save.
    if (paused) {
        SaveAllInfoValues();
    }
}

void PlayerInfoManager::OnApplicationQuit() {
    if (PlayerManager* manager = PlayerManager::Instance()) {
        if (WeaponController* holder = manager->DefaultWeaponController.get()) {
            // Runs before the save so that any value it changes is still written.
            holder->Deinitialization();
        }
    }
    SaveAllInfoValues();
}

PlayerInfoManager::InfoItem& PlayerInfoManager::Item(PlayerInfoType type) {
    auto found = InfoItems.find(type);
    if (found == InfoItems.end()) {
        found = InfoItems.emplace(type, InfoItem(DefaultItem(type))).first;
    }
    return found->second;
}

// Unlike Item, a lookup here does not create an entry; a type not yet in the map reads as its
// default.
int PlayerInfoManager::GetInfoValue(PlayerInfoType infoType) const {
    const auto found = InfoItems.find(infoType);
    return found != InfoItems.end() ? found->second.Value() : DefaultItem(infoType).Value();
}

void PlayerInfoManager::SetInfoValue(PlayerInfoType infoType, int value) {
    Item(infoType).SetValue(value);
    AfterChange(infoType);
}

void PlayerInfoManager::ChangeInfoValue(PlayerInfoType infoType, int amount, bool useVipMultipler) {
    Item(infoType).ChangeCurrentValue(amount, useVipMultipler);
    AfterChange(infoType);
}

void PlayerInfoManager::CallChangeEvents(PlayerInfoType infoType) {
    AfterChange(infoType);
}

void PlayerInfoManager::AfterChange(PlayerInfoType infoType) {
    SaveItemInfoValue(infoType);
    const auto listeners = infoEvents.find(infoType);
    if (listeners == infoEvents.end()) {
        return;
    }
    // A copy: a listener may register another one.
    const std::vector<OnInfoValueChanged> calls = listeners->second;
    // Read once before the loop, so each listener gets the same number even if an earlier one
    // alters the value. A listener that changes its own type comes back into AfterChange and must
    // have a way to stop.
    const int value = GetInfoValue(infoType);
    for (const OnInfoValueChanged& call : calls) {
        if (call) {
            call(value);
        }
    }
}

void PlayerInfoManager::SaveItemInfoValue(PlayerInfoType infoType) {
    InfoItem& item = Item(infoType);
    if (item.AvaibleToSave()) {
        BaseProfile::StoreValue<int>(item.Value(), SaveKey(infoType));
        item.OnValueSave();
    }
}

void PlayerInfoManager::AddOnValueChangedEvent(PlayerInfoType infoType,
                                               OnInfoValueChanged onValueChanged) {
    infoEvents[infoType].push_back(std::move(onValueChanged));
}

int PlayerInfoManager::GetMaxValue(PlayerInfoType infoType) const {
    const auto found = InfoItems.find(infoType);
    return found != InfoItems.end() ? found->second.GetMaxValue()
                                    : DefaultItem(infoType).GetMaxValue();
}

float PlayerInfoManager::GetVipMult(PlayerInfoType infoType) const {
    const auto found = InfoItems.find(infoType);
    const float mult =
        found != InfoItems.end() ? found->second.GetVipMult() : DefaultItem(infoType).GetVipMult();
    // Gives the bonus in percent, as ChangeCurrentValue applies it: multiplier 10 at VIP level 3
    // is 30.
    return mult * static_cast<float>(GetInfoValue(PlayerInfoType::VipLvL));
}

void PlayerInfoManager::SaveAllInfoValues() {
    // Only the registered manager may write; a duplicate awaiting destruction holds no loaded
    // values. The save step is ignored here and the last saved values are not moved.
    if (instance.get() != this) {
        return;
    }
    BaseProfile::SaveBatch batch;
    for (const auto& [type, item] : InfoItems) {
        BaseProfile::StoreValue<int>(item.Value(), SaveKey(type));
    }
}

void PlayerInfoManager::AddSpendMoney(int money) {
    // Added in 64 bits and cut to the int range first; SetInfoValue then applies the narrower
    // limits of the item.
    SetInfoValue(PlayerInfoType::TotalSpentMoney,
                 static_cast<int>(std::clamp<long long>(
                     static_cast<long long>(TotalSpentMoney()) + money, INT32_MIN, INT32_MAX)));
}

void PlayerInfoManager::InitInfoDictionary() {
    for (int i = 0; i < TypeCount; ++i) {
        const auto type = static_cast<PlayerInfoType>(i);
        const InfoItem& defaults = DefaultItem(type);
        InfoItem& item = InfoItems.insert_or_assign(type, InfoItem(defaults)).first->second;
        // A stored value outside the range is clamped; an unreadable one keeps the start.
        const int stored = BaseProfile::ResolveValue<int>(SaveKey(type), defaults.Value());
        // The last saved value stays at the default, not at the loaded one. Money loaded as 5000
        // is measured from 0, so the next change that leaves it at 1000 or more is stored at once.
        const int saved = item.lastSavedValue;
        item.SetValue(stored);
        item.lastSavedValue = saved;
    }
}

// Resets progress but keeps the lifetime totals, then hands back as many gems as were ever
// received according to the profile. The instance reloads only after the profile is rewritten, or
// it would pick up the old values; listeners are not called. Without an instance only the profile
// changes.
void PlayerInfoManager::ClearPlayerInfo() {
    BaseProfile::SaveBatch batch;
    const auto& kept = NotClearedInfo();
    for (int i = 0; i < TypeCount; ++i) {
        const auto type = static_cast<PlayerInfoType>(i);
        if (std::find(kept.begin(), kept.end(), type) == kept.end()) {
            BaseProfile::ClearValue(SaveKey(type));
        }
    }
    const int gems = BaseProfile::ResolveValue<int>(SaveKey(PlayerInfoType::AllReceivedGems), 0);
    BaseProfile::StoreValue<int>(gems, SaveKey(PlayerInfoType::Gems));
    if (instance) {
        instance->InitInfoDictionary();
    }
}

void PlayerInfoManager::OnSceneLoaded(engine::Scene* scene, engine::LoadSceneMode /*mode*/) {
    if (!SavedScene(scene)) {
        return;
    }
    // Added on each load and dropped in OnSceneUnloaded. Without that pairing a gain would be
    // counted twice in the totals.
    AddOnValueChangedEvent(PlayerInfoType::Gems, [this](int value) { SaveRecievedGems(value); });
    AddOnValueChangedEvent(PlayerInfoType::Money, [this](int value) { AddReceivedMoney(value); });
    if (scene->name() == "Game") {
        if (UIGame* hud = UIGame::Instance()) {
            hud->OnPausePanelOpen.Add(this, &PlayerInfoManager::OnPausePanelOpen);
        }
    }
}

void PlayerInfoManager::OnSceneUnloaded(engine::Scene* scene) {
    if (!SavedScene(scene)) {
        return;
    }
    // Drops the listeners of all types, including those added from elsewhere, so they must
    // register again for the next scene. It has to happen before that scene's OnSceneLoaded, whose
    // listeners it would otherwise remove.
    infoEvents.clear();
    SaveAllInfoValues();
}

void PlayerInfoManager::AddReceivedMoney(int /*value*/) {
    // The listener receives only the new value, so the gain is read from the item: from 300 to 800
    // adds 500. Spending gives a negative change and leaves the total alone.
    const int change = Item(PlayerInfoType::Money).GetLastValueChange();
    if (change >= 0) {
        SetTotalReceivedMoney(static_cast<int>(
            std::min<long long>(static_cast<long long>(TotalReceivedMoney()) + change, INT32_MAX)));
    }
}

void PlayerInfoManager::SaveRecievedGems(int /*value*/) {
    // Gems follow the same pattern: a purchase lowers the balance but not the total that
    // ClearPlayerInfo later restores from.
    const int change = Item(PlayerInfoType::Gems).GetLastValueChange();
    if (change > 0) {
        SetAllRecievedGems(static_cast<int>(
            std::min<long long>(static_cast<long long>(AllRecievedGems()) + change, INT32_MAX)));
    }
}
