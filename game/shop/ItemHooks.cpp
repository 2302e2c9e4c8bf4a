#include "game/shop/ItemHooks.h"

namespace {

std::unique_ptr<ItemHooks>& Installed() {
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
    Installed() = std::move(hooks);
}

bool ItemHooks::WeaponStats(const GameItemWeapon&, float&, float&) const {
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

engine::GameObject* ItemHooks::DummyInShop() const {
    return nullptr;
}

void ItemHooks::Equip(GameItem*, bool) const {}

void ItemHooks::InitEquipment() const {}
