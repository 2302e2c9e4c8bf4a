#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "game/ui/QualityLvls.h"

// The graphics and density settings kept in the save store, applied at every start of a scene
// that holds the manager: the engine quality level (6 to 9 of the quality table), the camera's
// far clip, linear fog with the underwater look, the global shader level of detail and the
// traffic caps. The caps are read by the density slider and the combo window, and handed to
// the traffic.
class QualityManager : public engine::Component {
public:
    static constexpr int LowQualityLevelIndex = 6;
    static constexpr int MidQualityLevelIndex = 7;
    static constexpr int HighQualityLevelIndex = 8;
    static constexpr int UltraQualityLevelIndex = 9;
    static constexpr int LowQualityClipPlane = 180;
    static constexpr int MidQualityClipPlane = 250;
    static constexpr int HighQualityClipPlane = 450;
    static constexpr int UltraQualityClipPlane = 650;
    static constexpr int MinFarClipPlane = 180;
    static constexpr int MaxFarClipPlane = 650;

    static constexpr const char* QualityLevelKey = "QualityLevel";
    static constexpr const char* FarClipPlaneKey = "FarClipPlane";
    static constexpr const char* MaxCountPedestriansKey = "MaxCountPedestrians";
    static constexpr int MinCountPedestrians = 3;
    static constexpr int MaxCountPedestrians = 10;
    static constexpr int DefaultCountPedestrians = 5;
    static constexpr const char* MaxCountVehiclesKey = "MaxCountVehicles";
    static constexpr int MinCountVehicles = 3;
    static constexpr int MaxCountVehicles = 10;
    static constexpr int DefaultCountVehicles = 5;

    // Throws "QualityManager is not initialized" when none exists.
    [[nodiscard]] static QualityManager& Instance();
    [[nodiscard]] static QualityManager* InstanceOrNull() { return instance.get(); }

    void Awake() override;
    // Applies the stored level and far clip behind the waiting panel.
    void Start() override;

    // Stores the level, far clip and shader level; with `change`, also applies the engine
    // level, the fog and the far clip once a frame has been drawn. `setCameraOptimization`
    // has no effect.
    static void SetQuality(int level, int farClip, bool change, bool setCameraOptimization);
    // 7, 8 and 9 keep their level with far clip 200 * level - 1150; anything else is level 6
    // with 180.
    static void ChangeQuality(int level, bool setNow);
    static void ChangeQuality(QualityLvls lvl, bool setNow);
    [[nodiscard]] static QualityLvls QualityLvl();

    [[nodiscard]] static int QualityLevel();
    static void SetQualityLevel(int level);
    [[nodiscard]] static int FarClipPlane();
    static void SetFarClipPlane(int farClip);

    // The stored values as they stand (written clamped).
    [[nodiscard]] static int CountPedestrians();
    [[nodiscard]] static int CountVehicles();
    // Store the value clamped to its range, refresh the density slider, and hand the value as
    // given to the traffic when there is one.
    static void SetCountPedestrians(int value);
    static void SetCountVehicles(int value);

    // Fog off (and the underwater look off) at level 6 or when asked; else linear fog from a
    // quarter of the far clip to the far clip, and the underwater look on.
    static void ChangeFog(bool disable);
    static void ApplyShaderLOD();
    // Level 6 forces both caps to 3; the others hand on the stored caps.
    static void ChangeTrafficDensity(int qualityLevel);
    void ChangeCameraCliping(float farClip);

    // Raised after every SetQuality; kept with the world.
    [[nodiscard]] static engine::Delegate<void()>& UpdateQuality();
    static inline int m_ShaderLod = 900;

    // Where the caps go as given. The traffic sits in a folder above and sets these when it
    // wakes; unset, a value is only stored.
    static inline void (*GivePedestriansCapToTraffic)(int value) = nullptr;
    static inline void (*GiveVehiclesCapToTraffic)(int value) = nullptr;
    // The camera rig and the underwater look sit above too and set these when they wake.
    static inline void (*SetCameraFarClip)(float farClip) = nullptr;
    static inline void (*SetUnderwaterEffectEnabled)(bool enabled) = nullptr;

private:
    // The engine level, the fog and the far clip.
    static void Apply(int level, int farClip);

    static inline engine::Ptr<QualityManager> instance;
};
