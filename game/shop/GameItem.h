#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

// The kind of an item: what equipping does with it, its shop category and its dialogs.
enum class ItemsTypes {
    None = -1,
    Weapon = 0,
    PatronContainer = 1,
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
    ColorChanger = 9,
    Medicine = 10,
    Money = 11,
};
void Reflect(engine::TypeBuilder<ItemsTypes>& type);

// Where the preview room's camera, dummy and item stand for an item.
enum class PreviewCameraPositions {
    Сounter = 0,
    Wardrobe = 1,
    Weaponry = 2,
    Garage = 3,
    WardrobeHead = 4,
    WardrobeLegs = 5,
    GarageRobot = 6,
    CounterHigh = 7,
};
enum class PreviewDummyPositions { None = 0, Wardrobe = 1, Weaponry = 2, Garage = 3 };
enum class PreviewItemPositions { None = 0, Сounter = 1, Garage = 2 };
// The pose the preview dummy takes: the integer its animator reads. The preview room's
// animation controller names it as its own.
enum class PreviewAnimType {
    None = -1,
    Idle = 0,
    Rifle = 1,
    Pistol = 2,
    Melee = 3,
    Shotgun = 4,
    Minigun = 5,
    RPG = 6,
    Braslet = 7,
    Body = 8,
    Hands = 9,
    Legs = 10,
    Knife = 11,
    BaseBoll = 12,
    ShowMeThatShit = 13,
    AXE = 14,
    IronFly = 15,
    ShootRope = 16,
    SuperLanding = 17,
    ClimbWalls = 18,
    SuperKick = 19,
    LaserTrans = 20,
};

// What the shop shows and asks for an item.
struct ShopVariables {
    // A category header of the shop, not an item to sell.
    bool isDivision = false;
    // Never listed, never on sale.
    bool HideInShop = false;
    // In money, or in gems when gemPrice (whose bought count is kept in the gems table); 0 is
    // free, given on selection.
    int price = 0;
    bool gemPrice = false;
    // Equipped at once when given.
    bool InstantEquip = false;
    std::string Name;
    std::shared_ptr<engine::Sprite> ItemIcon;
    // 0: bought without limit; 1: once; n > 1: a stack limit.
    int MaxAmount = 1;
    // Added to the bought count by one purchase.
    int PerStackAmount = 1;
    std::string Description;
    int playerLvl = 1;
    int VipLvl = 0;
};

// How the preview room shows an item.
struct PreviewVariables {
    engine::Ptr<engine::GameObject> PreviewModel;
    PreviewCameraPositions CameraPosition = PreviewCameraPositions::Weaponry;
    float AdditionalCameraDistance = 0.0f;
    PreviewDummyPositions DummyPosition = PreviewDummyPositions::Weaponry;
    PreviewItemPositions ItemPosition = PreviewItemPositions::None;
    engine::Vector3 PositionOffset;
    PreviewAnimType PreviewAnimation = PreviewAnimType::Idle;
};

// Everything the player can buy, receive or equip: a component on an object under the item
// registry, known everywhere (loadout, bought counts, sales, rewards) by its ID. The kinds add
// what equipping needs.
class GameItem : public engine::Component {
public:
    // What a kind's match test is handed: an object as `engine::Object*`, an enumeration or
    // an int as itself, a pack's item list as `const std::vector<engine::Ptr<GameItem>>*`.
    using Parameters = std::vector<std::any>;

    [[nodiscard]] virtual bool CanBeBought() const { return true; }
    [[nodiscard]] virtual bool CanBeEquiped() const { return true; }
    // Once, when the registry is assembled.
    virtual void Init() {}
    virtual void UpdateItem() {}
    virtual void OnBuy() {}
    virtual void OnEquip() {}
    virtual void OnUnequip() {}
    // The shop's look-up of an entry by what it holds instead of by its ID.
    [[nodiscard]] virtual bool SameParametrWithOther(const Parameters& parametrs) const;

    // 0 names no item wherever a saved ID is read.
    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    ::ShopVariables ShopVariables;
    ::PreviewVariables PreviewVariables;

protected:
    // The first parameter is an object (none included) and it is `object`.
    [[nodiscard]] static bool FirstIsObject(const Parameters& parametrs,
                                            const engine::Object* object);
};
