/*
 * When started, fetches the preview model from the item hooks, which answer null until real ones
 * are installed.
 */
#include "game/shop/GameItemColorChanger.h"

#include "game/shop/ItemHooks.h"

void GameItemColorChanger::Start() {
    PreviewVariables.PreviewModel = ItemHooks::Get().DummyInShop();
}
