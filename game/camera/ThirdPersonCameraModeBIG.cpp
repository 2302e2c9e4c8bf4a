/*
 * Runs the base camera logic unchanged on numbers from a ThirdPersonConfigBIG component.
 */
#include "game/camera/ThirdPersonCameraModeBIG.h"

#include "game/camera/ThirdPersonConfigBIG.h"

namespace Game::Character::Modes {

Config::Config* ThirdPersonCameraModeBIG::FindConfig() const {
    return GetComponent<Config::ThirdPersonConfigBIG>();
}

} // namespace Game::Character::Modes
