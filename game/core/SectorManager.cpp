/*
 * Tracks which cells of a square grid centred on this object are active, following the main
 * camera. FixedUpdate drives a timer that runs SectorStatusUpdate, which measures the viewer's
 * velocity, finds its sector and, when that has changed, rebuilds the active set and passes the
 * differences to the activateSectors and deactivateSectors handlers. Sector numbers run along x
 * first, then z, and -1 stands for outside the grid. Awake has to come first, as it creates the
 * timer and the starting set.
 */
#include "game/core/SectorManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

engine::Ptr<SectorManager> SectorManager::instance;

namespace {

// The engine's default text of a vector.
std::string VectorText(const engine::Vector3& v) {
    char buffer[96];
    // snprintf cuts the text of huge coordinates short instead of overrunning the buffer.
    std::snprintf(buffer, sizeof(buffer), "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buffer;
}

bool Contains(const std::vector<int>& sectors, int sector) {
    return std::find(sectors.begin(), sectors.end(), sector) != sectors.end();
}

// The members of `from` that are not in `without`, in the order of `from`.
std::vector<int> Minus(const std::vector<int>& from, const std::vector<int>& without) {
    std::vector<int> out;
    for (int sector : from) {
        if (!Contains(without, sector)) {
            out.push_back(sector);
        }
    }
    return out;
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

} // namespace

SectorManager& SectorManager::Instance() {
    if (!instance) {
        throw std::runtime_error("SectorManager is not initialized");
    }
    return *instance;
}

void SectorManager::Awake() {
    if (instance) {
        return; // a second manager stays idle
    }
    instance = this;
    sectorUpdateProc.emplace([this] { SectorStatusUpdate(); }, 1.0f);
    // Without a camera the viewer stands at the grid's centre.
    dynamicWorldCenterOld = transform()->position();
    viewerSector = GetSector(DynamicWorldCenter());
    // The handlers are not called for this starting set; they hear only of later changes.
    activeSectors = GetAroundSectors(viewerSector);
    if (IsDebug) {
        activateSectors.Add(this, &SectorManager::StoreActivated);
        deactivateSectors.Add(this, &SectorManager::StoreDeactivated);
    }
}

void SectorManager::FixedUpdate() {
    // Empty on a second manager, whose Awake returns before creating the timer.
    if (sectorUpdateProc) {
        sectorUpdateProc->ProceedOnFixedUpdate();
    }
}

// ---------------------------------------------------------------- geometry

engine::Vector3 SectorManager::StartPoint() const {
    const engine::Vector3 p = transform()->position();
    const float half = SectorSize * static_cast<float>(SectorLineCount) * 0.5f;
    return {p.x - half, p.y, p.z - half};
}

engine::Vector3 SectorManager::EndPoint() const {
    const engine::Vector3 p = transform()->position();
    const float half = SectorSize * static_cast<float>(SectorLineCount) * 0.5f;
    return {p.x + half, p.y, p.z + half};
}

int SectorManager::GetSector(const engine::Vector3& position) const {
    const engine::Vector3 start = StartPoint();
    const engine::Vector3 end = EndPoint();
    // Written so that a NaN position counts as outside.
    if (!(position.x >= start.x && position.x <= end.x && position.z >= start.z &&
          position.z <= end.z)) {
        engine::Log::Error("Out of sector net for Position: " + VectorText(position));
        return -1;
    }
    // With 10 sectors of size 100 a side and the grid centred on the origin, x = 120 and z = -30
    // lie 620 and 470 from the start corner, giving cell (6, 4) and sector 46. A point exactly on
    // the far edge gets index 10, which SectorByCoords turns into -1.
    const int x = static_cast<int>(std::floor((position.x - start.x) / SectorSize));
    const int z = static_cast<int>(std::floor((position.z - start.z) / SectorSize));
    return SectorByCoords(x, z);
}

int SectorManager::SectorByCoords(int x, int z) const {
    if (x < 0 || x >= SectorLineCount || z < 0 || z >= SectorLineCount) {
        return -1;
    }
    return x + SectorLineCount * z;
}

// The inverse of SectorByCoords: with 10 per line, 46 gives x = 6 and z = 4. The number is not
// checked, so callers must rule out -1 themselves.
void SectorManager::GetSectorCoords(int sector, int& x, int& z) const {
    x = sector % SectorLineCount;
    z = sector / SectorLineCount;
}

engine::Vector3 SectorManager::GetSectorCenter(int sector) const {
    int x = 0;
    int z = 0;
    GetSectorCoords(sector, x, z);
    const engine::Vector3 start = StartPoint();
    return {start.x + (static_cast<float>(x) + 0.5f) * SectorSize, start.y,
            start.z + (static_cast<float>(z) + 0.5f) * SectorSize};
}

// Straight-line distance between cells, not a count of steps: with 10 per line, sectors 0 and 11
// are one cell apart on both axes, which gives about 1.41.
float SectorManager::DistanceInSectors(int sector1, int sector2) const {
    int x1 = 0;
    int z1 = 0;
    int x2 = 0;
    int z2 = 0;
    GetSectorCoords(sector1, x1, z1);
    GetSectorCoords(sector2, x2, z2);
    return std::hypot(static_cast<float>(x1 - x2), static_cast<float>(z1 - z2));
}

float SectorManager::SectorCount() const {
    return static_cast<float>(SectorLineCount) * static_cast<float>(SectorLineCount);
}

// Gives the sector and its neighbours, diagonals included: nine inside the grid, four at a corner
// of a grid at least two wide, and none for a sector outside it. The centre comes last.
std::vector<int> SectorManager::GetAroundSectors(int centerSector) const {
    std::vector<int> around;
    if (centerSector < 0 || centerSector > SectorLineCount * SectorLineCount - 1) {
        return around;
    }
    int x = 0;
    int z = 0;
    GetSectorCoords(centerSector, x, z);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dz = -1; dz <= 1; ++dz) {
            if (dx == 0 && dz == 0) {
                continue;
            }
            const int sector = SectorByCoords(x + dx, z + dz);
            if (sector >= 0) {
                around.push_back(sector);
            }
        }
    }
    around.push_back(centerSector);
    return around;
}

// ---------------------------------------------------------------- active set

bool SectorManager::IsInActiveSector(const engine::Vector3& position) const {
    // While the viewer is outside the grid its sector is -1 too, so every position outside
    // the grid then counts as active.
    const int sector = GetSector(position);
    return sector == viewerSector || Contains(activeSectors, sector);
}

std::vector<int> SectorManager::GetAllActiveSectors() const {
    std::vector<int> sectors;
    GetAllActiveSectorsNonAlloc(sectors);
    return sectors;
}

// Appends without clearing the list first. The viewer's sector can appear twice, since
// activeSectors normally holds it already.
void SectorManager::GetAllActiveSectorsNonAlloc(std::vector<int>& listToFil) const {
    listToFil.insert(listToFil.end(), activeSectors.begin(), activeSectors.end());
    // Callers index tables by these numbers: the viewer outside the grid adds none.
    if (viewerSector >= 0) {
        listToFil.push_back(viewerSector);
    }
}

// The camera's transform is kept until it goes empty, then looked up again. With no camera the
// last known position is returned, so the viewer seems to stand still.
engine::Vector3 SectorManager::DynamicWorldCenter() {
    if (!dynamicWorldCenter) {
        engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) {
            return dynamicWorldCenterOld;
        }
        dynamicWorldCenter = camera->transform();
        dynamicWorldCenterOld = dynamicWorldCenter->position();
    }
    return dynamicWorldCenter->position();
}

float SectorManager::DynamicSectorSize() const {
    return IsExtraSectors() ? SectorSize * 2.0f : SectorSize;
}

// Uses the velocity from the latest SectorStatusUpdate, so the answer changes only at the pace of
// that timer.
bool SectorManager::IsExtraSectors() const {
    return dynamicCenterVelocity.magnitude() > ExtraSectorsAtVelocity;
}

// Only sets a flag; the next SectorStatusUpdate drops the whole active set, and the one after that
// activates sectors afresh.
void SectorManager::PlayerDieEvent() {
    refreshSectors = true;
}

void SectorManager::SectorStatusUpdate() {
    // The viewer first: taking a new camera resets the old position, so no false jump.
    const engine::Vector3 center = DynamicWorldCenter();
    const float deltaTime = sectorUpdateProc ? sectorUpdateProc->DeltaTime() : 0.0f;
    engine::Vector3 velocity = engine::Vector3::zero;
    if (deltaTime > 0.0f) {
        velocity = (dynamicWorldCenterOld - center) / deltaTime;
    }
    velocity.y = 0.0f;
    if (velocity.magnitude() < VelocityEpsilon) {
        velocity = engine::Vector3::zero;
    }
    dynamicCenterVelocity = velocity;
    const float speed = velocity.magnitude();
    if (sectorUpdateProc) {
        // The faster the viewer, the sooner the next check: with a factor of 0.1, a speed of 10
        // halves the interval. At rest the divisor is 1, so a zero speed needs no special case.
        sectorUpdateProc->SetUpdateTime(SectorUpdateTime /
                                        (speed * SectorUpdateTimeSpeedFactor + 1.0f));
    }

    const int current = GetSector(center);
    // An empty set forces a rebuild even in the same sector, which is how sectors come back after
    // a refresh. A change of speed alone does not rebuild the set.
    if (activeSectors.empty() || current != viewerSector) {
        std::vector<int> next = GetAroundSectors(current);
        if (speed > ExtraSectorsAtVelocity && current >= 0) {
            // The velocity points against the motion, so subtracting its sign looks ahead.
            const engine::Vector3 direction = velocity.normalized();
            int aheadX = current % SectorLineCount;
            int aheadZ = current / SectorLineCount;
            // An axis counts only if it carries a fair share of the motion: a direction of (0.2,
            // 0.98) steps along z alone, (0.7, 0.7) along both.
            if (std::fabs(direction.x) > 0.3f) {
                aheadX -= static_cast<int>(Sign(direction.x));
            }
            if (std::fabs(direction.z) > 0.3f) {
                aheadZ -= static_cast<int>(Sign(direction.z));
            }
            // With 10 per line, moving towards +x from sector 55 looks around 56 and adds 47, 57
            // and 67. If the cell ahead is off the grid, the list is empty and nothing is added.
            for (int sector : GetAroundSectors(SectorByCoords(aheadX, aheadZ))) {
                if (!Contains(next, sector)) {
                    next.push_back(sector);
                }
            }
        }
        const std::vector<int> deactivated = Minus(activeSectors, next);
        const std::vector<int> activated = Minus(next, activeSectors);
        // During a refresh the new sectors are not announced, because the whole set is dropped
        // further down.
        if (!refreshSectors) {
            activateSectors(activated);
        }
        // Both handlers run before activeSectors and viewerSector change, so a query made from
        // inside them still sees the old state.
        deactivateSectors(deactivated);
        activeSectors = std::move(next);
        viewerSector = current;
    }
    if (refreshSectors) {
        refreshSectors = false;
        // The handlers get a copy, and the member is cleared only after they have run.
        const std::vector<int> dropped = activeSectors;
        deactivateSectors(dropped);
        activeSectors.clear();
    }
    dynamicWorldCenterOld = center;
}
