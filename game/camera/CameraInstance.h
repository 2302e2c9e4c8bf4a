#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"

#include <string>
#include <string_view>

namespace Game::Character::Utils {

// Finds or creates the camera root "GameCamera" and singleton components on named children.
class CameraInstance {
public:
    static inline const std::string RootName = "GameCamera";

    // The cached root while it lives; else the active object named "GameCamera"; else a new
    // empty one.
    static engine::GameObject* GetCameraRoot();

    // The first T on the root or its active descendants; else a new child `name` of the root
    // holding a new T.
    template <class T> static T* CreateInstance(std::string_view name) {
        engine::GameObject* root = GetCameraRoot();
        if (T* found = root->GetComponentInChildren<T>()) {
            return found;
        }
        engine::GameObject* child = engine::GameObject::Create(std::string(name));
        child->transform()->SetParent(root->transform(), false);
        return child->AddComponent<T>();
    }

private:
    static engine::Ptr<engine::GameObject> cameraRoot;
};

} // namespace Game::Character::Utils
