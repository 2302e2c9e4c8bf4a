#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its objects. Objects in a scene that is not live (a template's
// store) never run hooks.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int buildIndex() const { return buildIndex_; }
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    [[nodiscard]] bool live() const { return live_; }
    [[nodiscard]] int rootCount() const { return static_cast<int>(roots_.size()); }
    [[nodiscard]] const std::vector<GameObject*>& GetRootGameObjects() const { return roots_; }
    [[nodiscard]] std::size_t objectCount() const { return objects_.size() - holes_; }

private:
    friend class World;
    friend class GameObject;

    void AddObject(std::unique_ptr<GameObject> object);
    // Leaves the object's slot empty; the order of the others is kept.
    std::unique_ptr<GameObject> ReleaseObject(GameObject& object);
    void CompactIfSparse();

    std::string name_;
    int buildIndex_ = -1;
    bool live_ = true;
    bool loaded_ = false;
    // In creation order; a freed or moved object leaves an empty slot so removal is O(1),
    // and the slots are compacted in order once they make up half the list.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t holes_ = 0;
    std::vector<GameObject*> roots_; // in sibling order
};

} // namespace engine
