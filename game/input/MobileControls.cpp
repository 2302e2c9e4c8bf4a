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

} // namespace Game::Character::Input
