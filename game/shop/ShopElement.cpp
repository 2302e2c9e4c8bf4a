/*
 * Registers the click by name and fills the icon; OnClick is virtual, so a derived entry's own
 * version runs.
 */
#include "game/shop/ShopElement.h"

#include "engine/ui/Image.h"
#include "game/shop/GameItem.h"

void ShopElement::RegisterMethods(engine::MethodTable& table) {
    table.Add("OnClick", &ShopElement::OnClick);
}

void ShopElement::SetUP() {
    if (Icon && GameItem) {
        Icon->SetSprite(GameItem->ShopVariables.ItemIcon);
    }
}
