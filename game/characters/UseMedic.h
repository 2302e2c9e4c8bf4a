#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"
#include "game/shop/ShopCategory.h"
#include "game/shop/ShopItem.h"

#include <memory>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

class GameItemAmmo;

// The medicine kit button: a kit heals the player fully; without kits it offers to buy one in
// the shop. The kits are the bought count of the medicine item.
class UseMedic : public engine::Component {
public:
    // The button that started last; none before.
    [[nodiscard]] static UseMedic* Instance();

    // The button's handler by name: "Use".
    static void RegisterMethods(engine::MethodTable& table);

    void Start() override;
    void OnDestroy() override;

    // The kits left; 0 without a shop or a medicine item.
    [[nodiscard]] int MedicCount() const;
    void SetMedicCount(int value);
    void UpdateValueText();
    void Use();

    // Set: picked health packs become kits in place of healing at once.
    bool useMedicine = false;
    engine::Ptr<engine::ui::Text> t_MedicCount;
    engine::Ptr<GameItemAmmo> MedicineGameItem;
    engine::Ptr<engine::GameObject> MenuPanelManager;
    engine::Ptr<engine::GameObject> UI;
    engine::Ptr<engine::GameObject> PausePanel;
    engine::Ptr<engine::GameObject> Buttons;
    engine::Ptr<::ShopCategory> ShopCategory;
    engine::Ptr<ShopItem> MedicineItem;

private:
    void OfferPurchase();
    void OpenShop();

    static inline engine::Ptr<UseMedic> instance;
};
