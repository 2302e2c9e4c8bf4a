#pragma once

#include "engine/core/Reflection.h"

namespace Game::GlobalComponent {

// Device settings kept in the save store; their member names are the store names, and the
// progress reset leaves them alone.
enum class SystemSettingsList {
    QualityLevel = 0,
    FarClipPlane = 1,
    SoundVolume = 2,
    MusicVolume = 3,
    PerformanceDetected = 4,
};

void Reflect(engine::TypeBuilder<SystemSettingsList>& type);

} // namespace Game::GlobalComponent
