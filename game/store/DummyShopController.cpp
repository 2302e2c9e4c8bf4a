#include "game/store/DummyShopController.h"

#include "engine/scene/World.h"

DummyShopController* DummyShopController::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<DummyShopController>(true);
    }
    return instance.get();
}

void DummyShopController::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}
