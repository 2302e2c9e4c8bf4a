/*
 * Implements the ItemHooks calls by passing them on to the game's managers and to the item's own
 * data, so code that knows only ItemHooks can reach equipment, money, previews and quests. Install
 * hands over one instance. Managers are looked up at the time of the call, so the hooks can be
 * installed before those exist; until then queries return a fallback and actions do nothing,
 * except that InitEquipment still sets up the abilities.
 */
#include "game/store/StoreItemHooks.h"

#include "engine/core/GameObject.h"
#include "game/characters/PlayerInfoManager.h"
#include "game/characters/PlayerManager.h"
#include "game/characters/Transformer.h"
#include "game/missions/BuyGameItemTask.h"
#include "game/missions/DailyBonusesManager.h"
#include "game/quests/GameEventManager.h"
#include "game/shop/GameItemAmmo.h"
#include "game/shop/GameItemVehicle.h"
#include "game/shop/GameItemWeapon.h"
#include "game/shop/StuffHelper.h"
#include "game/store/DummyShopController.h"
#include "game/store/GameItemPlayerChanger.h"
#include "game/store/GameItemPowerUp.h"
#include "game/store/PlayerAbilityManager.h"
#include "game/store/PreviewManager.h"
#include "game/store/StuffManager.h"
#include "game/vehicles/DrivableVehicle.h"
#include "game/weapons/AmmoManager.h"
#include "game/weapons/Weapon.h"

#include "engine/core/Reflection.h"

#include <memory>

void StoreItemHooks::Install() {
    ItemHooks::Install(std::make_unique<StoreItemHooks>());
}

// The outputs are written only when the result is true; on false the caller's values stay as they
// were.
bool StoreItemHooks::WeaponStats(const GameItemWeapon& item, float& damage,
                                 float& attackDelay) const {
    const Weapon* weapon = item.Weapon.get();
    if (weapon == nullptr) {
        return false;
    }
    damage = weapon->Damage;
    attackDelay = weapon->AttackDelay;
    return true;
}

// Reads the figures from the prefab's component, so no vehicle has to be spawned. A missing prefab
// or one without a DrivableVehicle gives false.
bool StoreItemHooks::VehicleStats(const GameItemVehicle& item, float& maxSpeed,
                                  float& acceleration) const {
    const engine::GameObject* prefab = item.VehiclePrefab.get();
    const auto* vehicle = prefab != nullptr ? prefab->GetComponent<DrivableVehicle>() : nullptr;
    if (vehicle == nullptr) {
        return false;
    }
    maxSpeed = vehicle->MaxSpeed;
    acceleration = vehicle->Acceleration;
    return true;
}

void StoreItemHooks::CreateContainer(GameItemAmmo& item) const {
    if (AmmoManager* stock = AmmoManager::Instance()) {
        stock->CreateContainer(&item);
    }
}

int StoreItemHooks::Money() const {
    // Money() is static, but it is read only when the manager exists; before that the balance
    // counts as 0.
    return PlayerInfoManager::Instance() != nullptr ? PlayerInfoManager::Money() : 0;
}

// Falls back to the constant limit, not to 0 as Money does, so a caller comparing against the
// maximum still has a real bound.
int StoreItemHooks::MaxMoney() const {
    const PlayerInfoManager* values = PlayerInfoManager::Instance();
    return values != nullptr ? values->GetMaxValue(PlayerInfoType::Money)
                             : PlayerInfoManager::MoneyMaxValue;
}

int StoreItemHooks::VipLevel() const {
    return PlayerInfoManager::Instance() != nullptr ? PlayerInfoManager::VipLevel() : 0;
}

// Each link from manager to player to helper may be missing, and any gap gives null.
std::shared_ptr<engine::Material> StoreItemHooks::PaintMaterial() const {
    PlayerManager* players = PlayerManager::Instance();
    const auto* player = players != nullptr ? players->Player.get() : nullptr;
    const auto* stuff = player != nullptr ? player->GetComponent<StuffHelper>() : nullptr;
    return stuff != nullptr ? stuff->PaintMaterial : nullptr;
}

engine::GameObject* StoreItemHooks::DummyInShop() const {
    PlayerManager* players = PlayerManager::Instance();
    auto* player = players != nullptr ? players->Player.get() : nullptr;
    return player != nullptr ? player->DummyInShop.get() : nullptr;
}

void StoreItemHooks::Equip(GameItem* item, bool equipOnly) const {
    if (StuffManager* stuff = StuffManager::Instance()) {
        stuff->EquipItem(item, equipOnly);
    }
}

void StoreItemHooks::EquipWeapon(GameItemWeapon* item, int slotIndex) const {
    if (StuffManager* stuff = StuffManager::Instance()) {
        stuff->EquipWeapon(item, slotIndex, false);
    }
}

// Equipment is initialised before the abilities, which then go through fields, loading and
// enabling in that order. The ability steps do not depend on StuffManager being present.
void StoreItemHooks::InitEquipment() const {
    if (StuffManager* stuff = StuffManager::Instance()) {
        stuff->Init();
    }
    PlayerAbilityManager::InitFields();
    PlayerAbilityManager::LoadAbilities();
    PlayerAbilityManager::EnableAbilities();
}

bool StoreItemHooks::WeaponDetails(const GameItemWeapon& item, WeaponInfo& info) const {
    const Weapon* weapon = item.Weapon.get();
    if (weapon == nullptr) {
        return false;
    }
    info.Damage = weapon->Damage;
    info.AttackDelay = weapon->AttackDelay;
    info.DefenceIgnorence = weapon->DefenceIgnorence;
    // Passed on as the enumerator's name, so renaming a damage type also changes the text that
    // readers of WeaponInfo receive.
    info.DamageType = std::string(engine::EnumName(weapon->WeaponDamageType));
    info.AmmoType = weapon->AmmoType;
    return true;
}

int StoreItemHooks::Gems() const {
    return PlayerInfoManager::Instance() != nullptr ? PlayerInfoManager::Gems() : 0;
}

int StoreItemHooks::PlayerLevel() const {
    // Without the manager the base class decides the level, so its default stays defined in one
    // place.
    return PlayerInfoManager::Instance() != nullptr ? PlayerInfoManager::Level()
                                                    : ItemHooks::PlayerLevel();
}

// Nothing here compares the price with the balance, so whether the player can afford it has to be
// settled before the call. Gem payments return early and do not enter the spent total.
void StoreItemHooks::Pay(int price, bool inGems) const {
    PlayerInfoManager* values = PlayerInfoManager::Instance();
    if (values == nullptr) {
        return;
    }
    if (inGems) {
        PlayerInfoManager::SetGems(PlayerInfoManager::Gems() - price);
        return;
    }
    // Paying 300 out of 1000 sets the money to 700 and adds -300 to the total.
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() - price);
    // The spent total runs at or below zero.
    values->AddSpendMoney(-price);
}

// Sends two events for one purchase: a general shop event first, then one carrying the item.
// Without a hub or its Event object the purchase goes unreported.
void StoreItemHooks::ShopPurchase(GameItem& item) const {
    GameEventManager* hub = GameEventManager::InstanceOrNull();
    if (hub == nullptr || !hub->Event) {
        return;
    }
    hub->Event->GetShopEvent();
    hub->Event->BuyItemEvent(&item);
}

bool StoreItemHooks::CanEquipInstantly(const GameItem& item, bool onBuy) const {
    const StuffManager* stuff = StuffManager::Instance();
    return stuff != nullptr && stuff->CanEquipInstantly(&item, onBuy);
}

bool StoreItemHooks::AlredyEquiped(const GameItem& item) const {
    const StuffManager* stuff = StuffManager::Instance();
    return stuff != nullptr && stuff->AlredyEquiped(&item);
}

bool StoreItemHooks::IsPlayerChanger(const GameItem& item) const {
    return dynamic_cast<const GameItemPlayerChanger*>(&item) != nullptr;
}

// False covers two cases: the item is not a power-up, or it is one whose OffCD is not set.
bool StoreItemHooks::IsOffCDPowerUp(const GameItem& item) const {
    const auto* powerUp = dynamic_cast<const GameItemPowerUp*>(&item);
    return powerUp != nullptr && powerUp->OffCD;
}

bool StoreItemHooks::MassacreTaskActive() const {
    const GameEventManager* hub = GameEventManager::InstanceOrNull();
    return hub != nullptr && hub->MassacreTaskActive;
}

bool StoreItemHooks::UnderRoof() const {
    PlayerManager* players = PlayerManager::Instance();
    const auto* player = players != nullptr ? players->Player.get() : nullptr;
    const Transformer* transformer = player != nullptr ? player->Transformer.get() : nullptr;
    return transformer != nullptr && transformer->UnderRoof();
}

void StoreItemHooks::ShowItem(GameItem& item, bool withoutItem) const {
    if (PreviewManager* preview = PreviewManager::Instance()) {
        // withoutItem is passed as showOrigin, so true shows the dummy in the player's own outfit.
        preview->ShowItem(&item, withoutItem);
    }
}

void StoreItemHooks::ActivDummy() const {
    if (DummyShopController* dummies = DummyShopController::Instance()) {
        dummies->ActivDummy();
    }
}

void StoreItemHooks::InitDailyBonuses() const {
    if (DailyBonusesManager* bonuses = DailyBonusesManager::Instance()) {
        bonuses->Init();
    }
}

// Lets a caller get the wanted item from a task without knowing the task's class; itemID is left
// untouched for other kinds of task.
bool StoreItemHooks::BuyTaskItemID(const Game::GlobalComponent::Qwest::BaseTask& task,
                                   int& itemID) const {
    const auto* buy = dynamic_cast<const Game::GlobalComponent::Qwest::BuyGameItemTask*>(&task);
    if (buy == nullptr) {
        return false;
    }
    itemID = buy->ItemID;
    return true;
}
