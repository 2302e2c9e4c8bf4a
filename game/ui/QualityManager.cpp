/*
 * Stores the graphics choices and pushes them to the engine, the camera, the fog and the traffic.
 * Start replays the stored settings, and ChangeQuality maps a choice to a level and far clip; both
 * end in SetQuality, which raises UpdateQuality for the settings widgets. The level and far clip
 * live in BaseProfile, the traffic caps in PlayerPrefs. Camera, underwater look and traffic are
 * reached through function pointers that may be null.
 */
#include "game/ui/QualityManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"
#include "game/core/BaseProfile.h"
#include "game/ui/TrafficSlider.h"
#include "game/ui/WaitingPanelController.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Held as a service of the current world, so listeners belong to that world rather than to a
// global.
struct QualityEvents {
    engine::Delegate<void()> updateQuality;
};
} // namespace

QualityManager& QualityManager::Instance() {
    if (!instance) {
        throw std::runtime_error("QualityManager is not initialized");
    }
    return *instance;
}

engine::Delegate<void()>& QualityManager::UpdateQuality() {
    return engine::World::Current().Service<QualityEvents>().updateQuality;
}

void QualityManager::Awake() {
    // The latest manager to wake replaces any earlier one.
    instance = this;
}

void QualityManager::Start() {
    SetQuality(QualityLevel(), FarClipPlane(), true, false);
}

void QualityManager::SetQuality(int level, int farClip, bool change, bool) {
    if (change) {
        if (WaitingPanelController* panel = WaitingPanelController::Instance()) {
            // The values are captured by copy, since the callback can run after this call has
            // returned.
            panel->StartWaiting([level, farClip] { Apply(level, farClip); });
        } else {
            // The scene should hold a waiting panel; without one the switch is not deferred.
            engine::Log::Warning(
                "QualityManager: no waiting panel, the quality is applied at once");
            Apply(level, farClip);
        }
    }
    ChangeTrafficDensity(level);
    // The level is stored before ApplyShaderLOD, which reads it back from the store instead of
    // taking an argument.
    SetQualityLevel(level);
    ApplyShaderLOD();
    SetFarClipPlane(farClip);
    // Raised last, so that listeners such as QualityButton and QualitySlider read the new level
    // and far clip.
    UpdateQuality().Invoke();
}

void QualityManager::Apply(int level, int farClip) {
    engine::QualitySettings::SetQualityLevel(level);
    ChangeFog(false);
    if (SetCameraFarClip != nullptr) {
        SetCameraFarClip(static_cast<float>(farClip));
    }
}

void QualityManager::ChangeQuality(int level, bool setNow) {
    if (level == MidQualityLevelIndex || level == HighQualityLevelIndex ||
        level == UltraQualityLevelIndex) {
        // The formula yields the clip plane constants: 7 gives 250, 8 gives 450 and 9 gives 650.
        // It holds for these three levels alone; level 6 would give 50, hence its separate
        // constant below.
        SetQuality(level, 200 * level - 1150, setNow, false);
        return;
    }
    SetQuality(LowQualityLevelIndex, LowQualityClipPlane, setNow, false);
}

void QualityManager::ChangeQuality(QualityLvls lvl, bool setNow) {
    // Relies on the enum running from 0 in the same order as the level indices: Low becomes 6 and
    // Ultra 9.
    ChangeQuality(LowQualityLevelIndex + static_cast<int>(lvl), setNow);
}

QualityLvls QualityManager::QualityLvl() {
    switch (QualityLevel()) {
    case MidQualityLevelIndex:
        return QualityLvls::Mid;
    case HighQualityLevelIndex:
        return QualityLvls::High;
    case UltraQualityLevelIndex:
        return QualityLvls::Ultra;
    // Level 6 and any stored number outside 7 to 9 count as Low.
    default:
        return QualityLvls::Low;
    }
}

int QualityManager::QualityLevel() {
    return BaseProfile::ResolveValue<int>(QualityLevelKey, LowQualityLevelIndex);
}

void QualityManager::SetQualityLevel(int level) {
    BaseProfile::StoreValue<int>(level, QualityLevelKey);
}

int QualityManager::FarClipPlane() {
    return BaseProfile::ResolveValue<int>(FarClipPlaneKey, LowQualityClipPlane);
}

void QualityManager::SetFarClipPlane(int farClip) {
    BaseProfile::StoreValue<int>(farClip, FarClipPlaneKey);
}

int QualityManager::CountPedestrians() {
    return engine::PlayerPrefs::GetInt(MaxCountPedestriansKey, DefaultCountPedestrians);
}

int QualityManager::CountVehicles() {
    return engine::PlayerPrefs::GetInt(MaxCountVehiclesKey, DefaultCountVehicles);
}

void QualityManager::SetCountPedestrians(int value) {
    // The clamp applies to the stored number alone: 15 is stored as 10, while the traffic receives
    // 15.
    engine::PlayerPrefs::SetInt(MaxCountPedestriansKey,
                                std::clamp(value, MinCountPedestrians, MaxCountPedestrians));
    TrafficSlider::UpdteValue();
    // A settings change must never fail for the traffic's sake.
    try {
        if (GivePedestriansCapToTraffic != nullptr) {
            GivePedestriansCapToTraffic(value);
        }
    } catch (...) {
    }
}

void QualityManager::SetCountVehicles(int value) {
    engine::PlayerPrefs::SetInt(MaxCountVehiclesKey,
                                std::clamp(value, MinCountVehicles, MaxCountVehicles));
    TrafficSlider::UpdteValue();
    // The cap is already stored at this point, so an exception from the traffic is dropped without
    // losing the setting.
    try {
        if (GiveVehiclesCapToTraffic != nullptr) {
            GiveVehiclesCapToTraffic(value);
        }
    } catch (...) {
    }
}

void QualityManager::ChangeFog(bool disable) {
    const bool off = disable || QualityLevel() == LowQualityLevelIndex;
    if (off) {
        engine::RenderSettings::SetFog(false);
    } else {
        // The distance comes from the store, so a caller with a new far clip must store it first.
        // The quarter is an integer division: 250 gives a start of 62, and 450 gives 112.
        const int farClip = FarClipPlane();
        engine::RenderSettings::SetFog(true);
        engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
        engine::RenderSettings::SetFogEndDistance(static_cast<float>(farClip));
        engine::RenderSettings::SetFogStartDistance(static_cast<float>(farClip / 4));
    }
    if (SetUnderwaterEffectEnabled != nullptr) {
        SetUnderwaterEffectEnabled(!off);
    }
}

void QualityManager::ApplyShaderLOD() {
    switch (QualityLevel()) {
    case MidQualityLevelIndex:
        m_ShaderLod = 700;
        break;
    case HighQualityLevelIndex:
        m_ShaderLod = 800;
        break;
    case UltraQualityLevelIndex:
        m_ShaderLod = 900;
        break;
    // Level 6 and unknown levels share the lowest limit.
    default:
        m_ShaderLod = 600;
        break;
    }
    engine::Shader::SetGlobalMaximumLOD(m_ShaderLod);
}

void QualityManager::ChangeTrafficDensity(int qualityLevel) {
    if (qualityLevel == LowQualityLevelIndex) {
        // This writes 3 over the stored caps, so a later move to a higher level starts from 3 and
        // not from the player's earlier numbers.
        SetCountPedestrians(MinCountPedestrians);
        SetCountVehicles(MinCountVehicles);
        return;
    }
    // Setting a cap to its own stored value looks idle, but it refreshes the slider and hands the
    // cap to the traffic again.
    SetCountPedestrians(CountPedestrians());
    SetCountVehicles(CountVehicles());
}

void QualityManager::ChangeCameraCliping(float farClip) {
    // Truncated once up front, so the camera and the store get the same whole number: 300.7
    // becomes 300 in both.
    const int clip = static_cast<int>(farClip);
    if (SetCameraFarClip != nullptr) {
        SetCameraFarClip(static_cast<float>(clip));
    }
    // Stored before ChangeFog, which takes its distances from the store.
    SetFarClipPlane(clip);
    ChangeFog(false);
}
