#include "game/camera/CameraManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

#include <stdexcept>

namespace Game::Character::Modes {

void CameraMode::SetCameraTarget(engine::Transform* target) {
    Target = target;
}

void CameraMode::SetCameraConfigMode(const std::string& modeName) {
    currentConfigMode = modeName;
}

} // namespace Game::Character::Modes

namespace Game::Character {

namespace {

const char* TypeName(Modes::Modes::Type type) {
    static const char* const names[] = {"ThirdPerson",
                                        "ThirdPersonVehicle",
                                        "RTS",
                                        "RPG",
                                        "LookAt",
                                        "Orbit",
                                        "Dead",
                                        "FPS",
                                        "Debug",
                                        "None",
                                        "Shop",
                                        "Fly",
                                        "ThirdPersonBig",
                                        "Shark"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : "?";
}

} // namespace

engine::Ptr<CameraManager> CameraManager::instance;

CameraManager* CameraManager::Instance() {
    if (!instance) {
        instance = engine::FindObjectOfType<CameraManager>();
    }
    return instance.get();
}

void CameraManager::Awake() {
    instance = this;
    if (!VelixCamera) {
        VelixCamera = GetComponent<engine::Camera>();
    }
    if (!VelixCamera) {
        VelixCamera = engine::Camera::main();
    }
    // The modes sit on the manager's siblings (and its own object).
    if (engine::Transform* parent = transform()->parent()) {
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            if (auto* mode = child->GetComponent<Modes::CameraMode>()) {
                if (!cameraModes.emplace(mode->Type(), mode).second) {
                    throw std::runtime_error("An item with the same key has already been added.");
                }
                child->SetActive(false);
            }
        }
    }
    SetMode(ActivateModeOnStart.get(), false);
}

Modes::CameraMode* CameraManager::SetMode(Modes::CameraMode* mode, bool fastTranslation) {
    if (mode == currMode.get()) {
        return mode;
    }
    FastTranslation = fastTranslation;
    if (Modes::CameraMode* old = currMode.get()) {
        old->OnDeactivate();
        old->gameObject()->SetActive(false);
    }
    currMode = mode;
    if (mode == nullptr) {
        return nullptr;
    }
    mode->SetCameraTarget(CameraTarget.get());
    mode->Init();
    mode->gameObject()->SetActive(true);
    mode->OnActivate();
    mode->Reset();
    return mode;
}

Modes::CameraMode* CameraManager::SetMode(Modes::Modes::Type type, bool fastTranslation) {
    return SetMode(GetCameraModeByType(type), fastTranslation);
}

Modes::CameraMode* CameraManager::GetCameraModeByType(Modes::Modes::Type type) const {
    auto found = cameraModes.find(type);
    if (found == cameraModes.end() || !found->second) {
        throw std::runtime_error(std::string("Camera Manager not contains moode for '") +
                                 TypeName(type) + "' mode type.");
    }
    return found->second.get();
}

void CameraManager::SetCameraTarget(engine::Transform* target) {
    CameraTarget = target;
    if (Modes::CameraMode* mode = currMode.get()) {
        mode->SetCameraTarget(target);
    }
}

} // namespace Game::Character
