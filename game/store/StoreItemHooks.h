/*
 * Gives the item kinds a single object through which they ask for outside facts and actions, so
 * item code depends on the ItemHooks interface alone. Calls arrive by virtual dispatch on that
 * base. A changed signature there must be followed here, since each override has to match it. The
 * queries and the actions are all const, so none of them can keep plain member state between
 * calls.
 */
#pragma once

#include "game/shop/ItemHooks.h"

// The item kinds' real answers: weapon and vehicle templates, the ammunition stock, the
// player's values and model, and equipping.
class StoreItemHooks : public ItemHooks {
public:
    // Installs them as the item kinds' hooks.
    static void Install();

    bool WeaponStats(const GameItemWeapon& item, float& damage, float& attackDelay) const override;
    bool VehicleStats(const GameItemVehicle& item, float& maxSpeed,
                      float& acceleration) const override;
    void CreateContainer(GameItemAmmo& item) const override;
    [[nodiscard]] int Money() const override;
    [[nodiscard]] int MaxMoney() const override;
    [[nodiscard]] int VipLevel() const override;
    [[nodiscard]] std::shared_ptr<engine::Material> PaintMaterial() const override;
    [[nodiscard]] engine::GameObject* DummyInShop() const override;
    // Leaves the choice of slot open, while EquipWeapon below takes it from the caller.
    void Equip(GameItem* item, bool equipOnly) const override;
    void EquipWeapon(GameItemWeapon* item, int slotIndex) const override;
    void InitEquipment() const override;
    bool WeaponDetails(const GameItemWeapon& item, WeaponInfo& info) const override;
    [[nodiscard]] int Gems() const override;
    [[nodiscard]] int PlayerLevel() const override;
    void Pay(int price, bool inGems) const override;
    void ShopPurchase(GameItem& item) const override;
    // In StuffManager's version of this question, onBuy lets a weapon pass without a free slot of
    // its type.
    [[nodiscard]] bool CanEquipInstantly(const GameItem& item, bool onBuy) const override;
    [[nodiscard]] bool AlredyEquiped(const GameItem& item) const override;
    [[nodiscard]] bool IsPlayerChanger(const GameItem& item) const override;
    [[nodiscard]] bool IsOffCDPowerUp(const GameItem& item) const override;
    [[nodiscard]] bool MassacreTaskActive() const override;
    [[nodiscard]] bool UnderRoof() const override;
    void ShowItem(GameItem& item, bool withoutItem) const override;
    void ActivDummy() const override;
    void InitDailyBonuses() const override;
    bool BuyTaskItemID(const Game::GlobalComponent::Qwest::BaseTask& task,
                       int& itemID) const override;
};
