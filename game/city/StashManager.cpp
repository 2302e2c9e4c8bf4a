/*
 * Switches city objects on and off together with the sectors they stand in. UpdateObjects gathers
 * candidates into ObjectsToManage; Start sorts that list into objectsMap by sector, sets each
 * object's first state and subscribes to sector changes, and from then on both listeners go
 * through SetSectors. Switching an object off or on is also what makes a PseudoDynamicObject
 * return to its place and an ObjectRespawner check its spawn.
 */
#include "game/city/StashManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/World.h"
#include "game/city/ObjectRespawner.h"
#include "game/city/PseudoDynamicObject.h"
#include "game/city/TrafficLight.h"
#include "game/core/SectorManager.h"
#include "game/weapons/EffectArea.h"

#include <algorithm>
#include <set>
#include <string>

namespace Game::GlobalComponent {

StashManager* StashManager::Instance() {
    if (!instance) {
        // Searched for on demand, so a caller that comes before Awake still gets the manager.
        instance = engine::FindObjectOfType<StashManager>();
    }
    return instance.get();
}

void StashManager::Awake() {
    // The first manager to register stays the instance; a later one does not replace it.
    if (!instance) {
        instance = this;
    }
}

void StashManager::Start() {
    // Without sectors the objects keep the state the scene gave them, and the list stays unsorted.
    if (!SectorManager::Exists()) {
        engine::Log::Error("StashManager: no SectorManager, nothing stashed");
        return;
    }
    SectorManager& sectors = SectorManager::Instance();
    const std::vector<int> active = sectors.GetAllActiveSectors();
    const std::set<int> live(active.begin(), active.end());
    for (const engine::Ptr<engine::GameObject>& entry : ObjectsToManage) {
        engine::GameObject* object = entry.get();
        if (object == nullptr) {
            continue;
        }
        // The sector is read once, from the starting position. An object that moves later is still
        // switched with the sector it began in.
        const int sector = sectors.GetSector(object->transform()->position());
        objectsMap[sector].push_back(object);
        // The first state is set by hand, because the listeners are added only after this loop.
        object->SetActive(live.contains(sector));
    }
    // Kept for the run: the manager lives as long as the scene's sectors.
    sectors.AddOnActivateListener(this, &StashManager::SectorsToUnstash);
    sectors.AddOnDeactivateListener(this, &StashManager::SectorsToStash);
    // The sector changes work from objectsMap alone, so the list has done its job.
    ObjectsToManage.clear();
}

void StashManager::SectorsToUnstash(const std::vector<int>& sectors) {
    SetSectors(sectors, true);
}

void StashManager::SectorsToStash(const std::vector<int>& sectors) {
    SetSectors(sectors, false);
}

void StashManager::SetSectors(const std::vector<int>& sectors, bool active) {
    for (const int sector : sectors) {
        const auto found = objectsMap.find(sector);
        // A sector that holds no managed object has no entry in the map.
        if (found == objectsMap.end()) {
            continue;
        }
        for (const engine::Ptr<engine::GameObject>& entry : found->second) {
            // Objects destroyed since Start stay listed as empty pointers and are passed over.
            if (engine::GameObject* object = entry.get()) {
                object->SetActive(active);
            }
        }
    }
}

void StashManager::UpdateObjects() {
    std::vector<engine::Ptr<engine::GameObject>> found;
    int props = 0;
    if (const engine::GameObject* root = RootCity.get()) {
        // Inactive props are asked for as well, since a stashed one would otherwise be missed.
        for (PseudoDynamicObject* prop : root->GetComponentsInChildren<PseudoDynamicObject>(true)) {
            found.emplace_back(prop->gameObject());
            ++props;
        }
    }
    for (ObjectRespawner* spot : engine::FindObjectsOfType<ObjectRespawner>(true)) {
        found.emplace_back(spot->gameObject());
    }
    for (Game::Traffic::TrafficLight* light :
         engine::FindObjectsOfType<Game::Traffic::TrafficLight>(true)) {
        found.emplace_back(light->gameObject());
    }
    for (EffectArea* area : engine::FindObjectsOfType<EffectArea>(true)) {
        found.emplace_back(area->gameObject());
    }
    // Entries whose object is gone are dropped before the comparison, so they count neither as
    // listed nor in the logged total.
    std::erase_if(ObjectsToManage, [](const auto& entry) { return !entry; });
    int added = 0;
    for (const engine::Ptr<engine::GameObject>& object : found) {
        // Checked against the growing list, so an object found twice, say for two components it
        // carries, is added once.
        const bool listed = std::any_of(ObjectsToManage.begin(), ObjectsToManage.end(),
                                        [&](const auto& entry) { return entry == object; });
        if (!listed) {
            ObjectsToManage.push_back(object);
            ++added;
        }
    }
    // The two figures count different things: additions cover all four kinds, the second number
    // only props. Three props and five lights, all new, log "8/3".
    engine::Log::Info(
        "Added " + std::to_string(added) + "/" + std::to_string(props) +
        " Managing objects found. \nManaging objects: " + std::to_string(ObjectsToManage.size()));
}

// Forwards to the manager on the same object and does nothing if there is none.
void StashHelper::UpdateObjects() {
    if (StashManager* manager = GetComponent<StashManager>()) {
        manager->UpdateObjects();
    }
}

} // namespace Game::GlobalComponent
