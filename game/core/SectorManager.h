#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ptr.h"
#include "engine/math/Vector3.h"
#include "game/core/SlowUpdateProc.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Transform;
}

// The world as a square grid of square sectors around the manager's position (world axes,
// height ignored). Around the viewer (the main camera) a block of sectors is active; the
// manager recomputes it on a slow update whose interval shrinks with the viewer's speed and
// tells listeners which sectors became active and which inactive.
class SectorManager : public engine::Component {
public:
    static constexpr float VelocityEpsilon = 0.1f;
    static constexpr float ExtraSectorsAtVelocity = 15.0f;

    // Told an array of sector indices.
    using SectorStatusChange = engine::Delegate<void(const std::vector<int>&)>;

    SectorManager() = default;
    // A copy carries the settings; its update and listeners are its own.
    SectorManager(const SectorManager& other)
        : Component(other), SectorUpdateTime(other.SectorUpdateTime),
          SectorUpdateTimeSpeedFactor(other.SectorUpdateTimeSpeedFactor),
          SectorSize(other.SectorSize), SectorLineCount(other.SectorLineCount),
          IsDebug(other.IsDebug) {}

    // Throws "SectorManager is not initialized" when none is set.
    [[nodiscard]] static SectorManager& Instance();
    // A manager is stored (Instance would not throw).
    [[nodiscard]] static bool Exists() { return static_cast<bool>(instance); }

    // The sector holding the position; -1 outside the grid (logged, except exactly on the
    // far bounds).
    [[nodiscard]] int GetSector(const engine::Vector3& position) const;
    // The position lies in the viewer's sector or an active one; never outside the grid.
    [[nodiscard]] bool IsInActiveSector(const engine::Vector3& position) const;
    // The active sectors followed by the viewer's sector (so it is listed twice).
    [[nodiscard]] std::vector<int> GetAllActiveSectors() const;
    // The same, appended to the caller's list.
    void GetAllActiveSectorsNonAlloc(std::vector<int>& listToFil) const;

    template <class T>
    void AddOnActivateListener(T* target, void (T::*method)(const std::vector<int>&)) {
        activateSectors.Add(target, method);
    }
    void AddOnActivateListener(std::function<void(const std::vector<int>&)> onChange) {
        activateSectors.Add(std::move(onChange));
    }
    template <class T>
    void AddOnDeactivateListener(T* target, void (T::*method)(const std::vector<int>&)) {
        deactivateSectors.Add(target, method);
    }
    void AddOnDeactivateListener(std::function<void(const std::vector<int>&)> onChange) {
        deactivateSectors.Add(std::move(onChange));
    }

    // The in-grid neighbours (dx outer, dz inner, each -1..1), then the centre itself; empty
    // for a number outside the grid.
    [[nodiscard]] std::vector<int> GetAroundSectors(int centerSector) const;
    [[nodiscard]] int SectorByCoords(int x, int z) const;
    void GetSectorCoords(int sector, int& x, int& z) const;
    [[nodiscard]] engine::Vector3 GetSectorCenter(int sector) const;
    [[nodiscard]] float DistanceInSectors(int sector1, int sector2) const;
    [[nodiscard]] engine::Vector3 StartPoint() const;
    [[nodiscard]] engine::Vector3 EndPoint() const;

    // The viewer's position; takes the main camera on first use or after it was destroyed.
    [[nodiscard]] engine::Vector3 DynamicWorldCenter();
    // Doubled while the viewer moves faster than ExtraSectorsAtVelocity.
    [[nodiscard]] float DynamicSectorSize() const;
    [[nodiscard]] bool IsExtraSectors() const;
    [[nodiscard]] float SectorCount() const;

    // The player died: the next update drops every active sector, the one after rebuilds.
    void PlayerDieEvent();

    // The slow update's callback.
    void SectorStatusUpdate();

    void Awake() override;
    void FixedUpdate() override;

    // Editor settings.
    float SectorUpdateTime = 2.0f;
    float SectorUpdateTimeSpeedFactor = 0.2f;
    float SectorSize = 100.0f;
    int SectorLineCount = 10;
    bool IsDebug = false;

    SectorStatusChange activateSectors;
    SectorStatusChange deactivateSectors;
    std::optional<SlowUpdateProc> sectorUpdateProc;
    int viewerSector = -1;
    std::vector<int> activeSectors;
    std::vector<int> debugActiveSectors;
    std::vector<int> debugDeactiveSectors;
    // Previous minus current position per second: it points against the motion.
    engine::Vector3 dynamicCenterVelocity;
    engine::Vector3 dynamicWorldCenterOld;
    bool refreshSectors = false;

private:
    void StoreActivated(const std::vector<int>& sectors) { debugActiveSectors = sectors; }
    void StoreDeactivated(const std::vector<int>& sectors) { debugDeactiveSectors = sectors; }

    static engine::Ptr<SectorManager> instance;

    engine::Ptr<engine::Transform> dynamicWorldCenter;
};
