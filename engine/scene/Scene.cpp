/*
 * Stores a scene's objects in slots whose index each object remembers, so one is taken out without
 * a search and gaps are closed later, in order.
 */
#include "engine/scene/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

// Defined here because deleting the objects needs the full GameObject type.
Scene::~Scene() = default;

void Scene::AddObject(std::unique_ptr<GameObject> object) {
    object->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::ReleaseObject(GameObject& object) {
    ++holes_;
    return std::move(objects_[object.sceneSlot_]);
}

void Scene::CompactIfSparse() {
    // Of 10 slots, 4 holes are left alone and 5 are compacted.
    if (holes_ == 0 || holes_ * 2 < objects_.size()) {
        return;
    }
    std::size_t kept = 0;
    for (auto& object : objects_) {
        if (object) {
            object->sceneSlot_ = kept;
            objects_[kept++] = std::move(object);
        }
    }
    objects_.resize(kept);
    holes_ = 0;
}

} // namespace engine
