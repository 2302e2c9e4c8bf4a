#include "game/input/MobileControls.h"

#include "game/camera/CameraInstance.h"

namespace Game::Character::Input {

engine::Ptr<MobileControls> MobileControls::instance;

MobileControls* MobileControls::Instance() {
    if (!instance) {
        instance = Utils::CameraInstance::CreateInstance<MobileControls>("MobileControls");
    }
    return instance.get();
}

void MobileControls::Awake() {
    if (!instance) {
        instance = this;
        isPanning = false;
    }
}

float MobileControls::GetAxis(std::string_view /*key*/) const {
    return 0.0f;
}

bool MobileControls::GetButton(std::string_view /*key*/) const {
    return false;
}

bool MobileControls::GetButtonDown(std::string_view /*key*/) const {
    return false;
}

bool MobileControls::GetButtonUp(std::string_view /*key*/) const {
    return false;
}

float MobileControls::GetZoom(std::string_view /*key*/) const {
    return 0.0f;
}

float MobileControls::GetRotation(std::string_view /*key*/) const {
    return 0.0f;
}

engine::Vector2 MobileControls::GetPan(std::string_view /*key*/) {
    isPanning = false;
    return engine::Vector2(0.0f, 0.0f);
}

} // namespace Game::Character::Input
