#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ptr.h"

#include <map>
#include <vector>

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {

// Switches placed city objects on and off with their world sector, so that only the city
// around the camera is live. At start each listed object is filed under the sector of its
// position (objects never move between sectors afterwards).
class StashManager : public engine::Component {
public:
    // The stored manager, or the scene's one found on first use.
    [[nodiscard]] static StashManager* Instance();

    void Awake() override;
    void Start() override;

    void SectorsToUnstash(const std::vector<int>& sectors);
    void SectorsToStash(const std::vector<int>& sectors);
    // Authoring: appends the props under RootCity and the scene's respawn spots and effect
    // areas to ObjectsToManage (kept entries first, empty ones dropped).
    void UpdateObjects();

    engine::Ptr<engine::GameObject> RootCity;
    std::vector<engine::Ptr<engine::GameObject>> ObjectsToManage;
    std::map<int, std::vector<engine::Ptr<engine::GameObject>>> objectsMap;

private:
    void SetSectors(const std::vector<int>& sectors, bool active);

    static inline engine::Ptr<StashManager> instance;
};

// The authoring aid beside the manager.
class StashHelper : public engine::Component {
public:
    void UpdateObjects();
};

} // namespace Game::GlobalComponent
