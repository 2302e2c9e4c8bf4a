#pragma once

#include "game/shop/AmmoTypes.h"

#include <memory>
#include <string>

class GameItem;
class GameItemAmmo;
class GameItemVehicle;
class GameItemWeapon;

namespace engine {
class GameObject;
class Material;
} // namespace engine
namespace Game::GlobalComponent::Qwest {
class BaseTask;
}

// What the item kinds read of the weapons, vehicles, ammunition stock, player values and
// equipping above them. game/store installs the real answers at start-up; until then every
// answer is the one of a world without them: no stats, no stock, no money, nothing equipped.
class ItemHooks {
public:
    virtual ~ItemHooks() = default;

    // The installed hooks, else the empty world's.
    [[nodiscard]] static ItemHooks& Get();
    // Replaces the installed hooks (null: back to the empty world's).
    static void Install(std::unique_ptr<ItemHooks> hooks);

    // The damage and attack delay of the item's weapon; false when it has none.
    virtual bool WeaponStats(const GameItemWeapon& item, float& damage, float& attackDelay) const;
    // What the shop's weapon panel shows of the item's weapon.
    struct WeaponInfo {
        float Damage = 0.0f;
        float AttackDelay = 0.0f;
        float DefenceIgnorence = 0.0f;
        std::string DamageType;
        AmmoTypes AmmoType = AmmoTypes::None;
    };
    // false when the item has no weapon.
    virtual bool WeaponDetails(const GameItemWeapon& item, WeaponInfo& info) const;
    // The top speed and acceleration of the item's vehicle; false when it has none.
    virtual bool VehicleStats(const GameItemVehicle& item, float& maxSpeed,
                              float& acceleration) const;
    // The ammunition stock makes the item's container unless one of its type exists.
    virtual void CreateContainer(GameItemAmmo& item) const;
    // The player's money, its cap and the VIP level.
    [[nodiscard]] virtual int Money() const;
    [[nodiscard]] virtual int MaxMoney() const;
    [[nodiscard]] virtual int VipLevel() const;
    // The paint material of the current player model; none without one.
    [[nodiscard]] virtual std::shared_ptr<engine::Material> PaintMaterial() const;
    // The current player model's preview dummy; none when there is no player.
    [[nodiscard]] virtual engine::GameObject* DummyInShop() const;
    // The one way to equip an item (the shop's Equip): with equipOnly false an equipped item
    // comes off.
    virtual void Equip(GameItem* item, bool equipOnly) const;
    // The weapon into that slot of the player's weapon set, as the slot dialog chose it (the
    // same slot again takes it off).
    virtual void EquipWeapon(GameItemWeapon* item, int slotIndex) const;
    // The equipment's part of the shop's start-up, once the registry is assembled: the saved
    // loadout put on the player again and the ability slots loaded and switched on.
    virtual void InitEquipment() const;

    // What the shop asks above it.
    [[nodiscard]] virtual int Gems() const;
    // A new player's level without a player.
    [[nodiscard]] virtual int PlayerLevel() const;
    // Takes the price: money (counted as spent) or gems.
    virtual void Pay(int price, bool inGems) const;
    // The game-event hub hears of a purchase: GetShopEvent, then BuyItemEvent.
    virtual void ShopPurchase(GameItem& item) const;
    [[nodiscard]] virtual bool CanEquipInstantly(const GameItem& item, bool onBuy) const;
    [[nodiscard]] virtual bool AlredyEquiped(const GameItem& item) const;
    [[nodiscard]] virtual bool IsPlayerChanger(const GameItem& item) const;
    // A power-up without cooldown, which has no timers to show.
    [[nodiscard]] virtual bool IsOffCDPowerUp(const GameItem& item) const;
    // A quest's massacre runs: the player keeps its body.
    [[nodiscard]] virtual bool MassacreTaskActive() const;
    // The player's transformer has something above it.
    [[nodiscard]] virtual bool UnderRoof() const;
    // The preview room shows the item (withoutItem: the loadout without it), and refreshes its
    // dummy after equipping.
    virtual void ShowItem(GameItem& item, bool withoutItem) const;
    virtual void ActivDummy() const;
    // The last step of the shop's start-up.
    virtual void InitDailyBonuses() const;
    // The item a buy task asks for; false when the task is no buy task.
    virtual bool BuyTaskItemID(const Game::GlobalComponent::Qwest::BaseTask& task,
                               int& itemID) const;
};
