#include "game/weapons/AmmoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/shop/GameItem.h"
#include "game/weapons/JointAmmoContainer.h"

AmmoManager* AmmoManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<AmmoManager>();
    }
    return instance.get();
}

void AmmoManager::Awake() {
    instance = this;
}

void AmmoManager::Init() {
    if (inited) {
        return;
    }
    inited = true;
    const engine::Transform* root = transform();
    for (int i = 0; i < root->childCount(); ++i) {
        engine::GameObject* child = root->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) {
            continue;
        }
        if (auto* container = child->GetComponent<JointAmmoContainer>()) {
            ammoContainers.emplace_back(container);
            container->UpdateAmmo();
        }
    }
}

JointAmmoContainer* AmmoManager::GetContainer(AmmoTypes neededType) {
    Init();
    for (const engine::Ptr<JointAmmoContainer>& entry : ammoContainers) {
        JointAmmoContainer* container = entry.get();
        if (container != nullptr && container->GameItemAmmo != nullptr &&
            container->GameItemAmmo->AmmoType == neededType) {
            return container;
        }
    }
    return nullptr;
}
