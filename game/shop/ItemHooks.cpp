/*
 * Keeps the one installed hooks object and supplies the base answers used when there is none. Get
 * returns the installed object or else a shared base instance, so callers need no null check. The
 * base methods that report success through a bool return false without writing to their output
 * arguments, so a caller must test the result before using those values.
 */
#include "game/shop/ItemHooks.h"

namespace {

std::unique_ptr<ItemHooks>& Installed() {
    // Built on first use, so Install and Get do not depend on the order in which other files'
    // statics are initialised.
    static std::unique_ptr<ItemHooks> hooks;
    return hooks;
}

} // namespace

ItemHooks& ItemHooks::Get() {
    static ItemHooks empty;
    std::unique_ptr<ItemHooks>& hooks = Installed();
    return hooks ? *hooks : empty;
}

void ItemHooks::Install(std::unique_ptr<ItemHooks> hooks) {
    // The previous hooks are destroyed here, so a reference kept from an earlier Get no longer
    // holds; call Get anew instead of storing it.
    Installed() = std::move(hooks);
}

bool ItemHooks::WeaponStats(const GameItemWeapon&, float&, float&) const {
    return false;
}

bool ItemHooks::WeaponDetails(const GameItemWeapon&, WeaponInfo&) const {
    return false;
}

bool ItemHooks::VehicleStats(const GameItemVehicle&, float&, float&) const {
    return false;
}

void ItemHooks::CreateContainer(GameItemAmmo&) const {}

int ItemHooks::Money() const {
    return 0;
}

int ItemHooks::MaxMoney() const {
    return 0;
}

int ItemHooks::VipLevel() const {
    return 0;
}

std::shared_ptr<engine::Material> ItemHooks::PaintMaterial() const {
    return nullptr;
}

engine::GameObject* ItemHooks::DummyInShop() const {
    return nullptr;
}

void ItemHooks::Equip(GameItem*, bool) const {}

void ItemHooks::EquipWeapon(GameItemWeapon*, int) const {}

void ItemHooks::InitEquipment() const {}

int ItemHooks::Gems() const {
    return 0;
}

int ItemHooks::PlayerLevel() const {
    return 1;
}

void ItemHooks::Pay(int, bool) const {}

void ItemHooks::ShopPurchase(GameItem&) const {}

bool ItemHooks::CanEquipInstantly(const GameItem&, bool) const {
    return false;
}

bool ItemHooks::AlredyEquiped(const GameItem&) const {
    return false;
}

bool ItemHooks::IsPlayerChanger(const GameItem&) const {
    return false;
}

bool ItemHooks::IsOffCDPowerUp(const GameItem&) const {
    return false;
}

bool ItemHooks::MassacreTaskActive() const {
    return false;
}

bool ItemHooks::UnderRoof() const {
    return false;
}

void ItemHooks::ShowItem(GameItem&, bool) const {}

void ItemHooks::ActivDummy() const {}

void ItemHooks::InitDailyBonuses() const {}

bool ItemHooks::BuyTaskItemID(const Game::GlobalComponent::Qwest::BaseTask&, int&) const {
    return false;
}
