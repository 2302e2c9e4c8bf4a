#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"
#include "game/shop/GameItemSkin.h"

#include <string>
#include <vector>

class GameItem;
class GameItemAbility;
class GameItemPowerUp;
class GameItemWeapon;
class StuffHelper;
class WeaponController;

namespace Game::Shop {
class Loadout;
}

// Applies an item to the player by its kind: clothes and accessories on the robot body,
// weapons into weapon slots, ammunition into the stock, abilities into ability slots,
// bonuses into the player's values, power-ups, packs and the garage vehicle. An equipped item
// comes off again unless the request is equip-only (the saved loadout re-applied at start).
class StuffManager : public engine::Component {
public:
    // The running power-ups.
    static inline std::vector<engine::Ptr<GameItemPowerUp>> ActivePowerUps;

    // The stored manager, else the first one found in the scene (stored).
    [[nodiscard]] static StuffManager* Instance();

    void OnDestroy() override;

    // The shop's start-up: the saved loadout loaded and put on the player again, and the last
    // player model's power-up activated again.
    void Init();
    // The single entry point; nothing for none.
    void EquipItem(GameItem* item, bool equipOnly);

    void EquipWeapon(GameItemWeapon* item, int slotIndex, bool equipOnly);
    void UnequipWeapon(const std::string& slotKey);
    void EquipSkin(GameItemSkin* skin, bool withoutUpdate);
    void UnequipSkin(GameItemSkin* skin, bool withAbility, bool withoutUpdate);
    void EquipAbility(GameItemAbility* ability, int slotIndex);
    void UnequipAbility(GameItemAbility* ability, bool withSkin);

    [[nodiscard]] bool CanEquipInstantly(const GameItem* item, bool onBuy) const;
    [[nodiscard]] bool AlredyEquiped(const GameItem* item) const;
    // key: the loadout entry that holds a weapon or skin ("" otherwise).
    [[nodiscard]] bool AlredyEquiped(const GameItem* item, std::string& key) const;
    [[nodiscard]] GameItem* ItemInSkinSlot(SkinSlot slot) const;
    [[nodiscard]] int IDInSkinSlot(SkinSlot slot) const;
    [[nodiscard]] bool SkinSlotIsEmpty(SkinSlot slot) const { return IDInSkinSlot(slot) == 0; }
    [[nodiscard]] bool WeaponSlotIsEmpty(int slotIndex) const;

    // A body redrawn from a loadout; none: the player's default body and the current loadout.
    void UpdateAllAccesories(StuffHelper* customHelper, const Game::Shop::Loadout* customLoadout);
    void UpdateClothes(StuffHelper* customHelper, const Game::Shop::Loadout* customLoadout);

    [[nodiscard]] static StuffHelper* CurrentHelper();
    [[nodiscard]] static StuffHelper* CurrentHelperRagdoll();

private:
    void ProceedSkin(GameItem* item, bool equipOnly);
    void ProceedWeapon(GameItem* item, bool equipOnly);
    void ProceedPatronContainer(GameItem* item);
    void ProceedAbility(GameItem* item);
    void ProceedBonus(GameItem* item);
    void ProceedPowerUp(GameItem* item, bool equipOnly);
    void ProceedPack(GameItem* item);
    void ProceedVehicle(GameItem* item);
    // The saved weapons and skins put on again, equip-only.
    void EquipAll();
    void ActivateLastPlayerChanger();
    // Both bodies of the player, the default one and its ragdoll.
    void RedrawPlayer();
    void UpdateOneAccesory(StuffHelper& helper, const Game::Shop::Loadout& loadout,
                           const std::string& key);
    [[nodiscard]] static WeaponController* Holder();

    static inline engine::Ptr<StuffManager> instance;
};
