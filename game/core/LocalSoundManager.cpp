/*
 * Start reads each volume from SoundManager and sets the same value again, through the same two
 * setters that RegisterMethods makes reachable by name; no volume is kept here.
 */
#include "game/core/LocalSoundManager.h"

#include "game/core/SoundManager.h"

void LocalSoundManager::RegisterMethods(engine::MethodTable& table) {
    table.Add("SetSoundVolume", &LocalSoundManager::SetSoundVolume);
    table.Add("SetMusicVolume", &LocalSoundManager::SetMusicVolume);
}

void LocalSoundManager::Start() {
    SoundManager& manager = SoundManager::instance();
    SetSoundVolume(manager.GetSoundValue());
    SetMusicVolume(manager.GetMusicValue());
}

void LocalSoundManager::SetSoundVolume(float value) {
    SoundManager::instance().SetSoundValue(value);
}

void LocalSoundManager::SetMusicVolume(float value) {
    SoundManager::instance().SetMusicValue(value);
}
