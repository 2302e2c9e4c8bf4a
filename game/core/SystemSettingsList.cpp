/*
 * Registers each settings enumerator under its text name for reflection; the names double as store
 * names, so renaming one would lose touch with values already saved.
 */
#include "game/core/SystemSettingsList.h"

namespace Game::GlobalComponent {

void Reflect(engine::TypeBuilder<SystemSettingsList>& type) {
    type.Name("Game.GlobalComponent.SystemSettingsList")
        .Value("QualityLevel", SystemSettingsList::QualityLevel)
        .Value("FarClipPlane", SystemSettingsList::FarClipPlane)
        .Value("SoundVolume", SystemSettingsList::SoundVolume)
        .Value("MusicVolume", SystemSettingsList::MusicVolume)
        .Value("PerformanceDetected", SystemSettingsList::PerformanceDetected);
}

} // namespace Game::GlobalComponent
