#pragma once

#include "engine/core/Component.h"
#include "engine/core/EngineStats.h"
#include "engine/core/Object.h"

#include <any>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;
enum class PrimitiveType; // engine/render/Mesh.h

namespace detail {

// The T part of a component, or null. A component's C++ type is fixed by its ComponentType,
// so where its T part sits (or that it has none) is found by one dynamic_cast per type and
// kept by the type's index: 0 unknown, 1 none, else the offset + 2. Types past the table
// are cast every time.
template <class T> T* CastComponent(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        if (component == nullptr) {
            return nullptr;
        }
        const ComponentType* type = component->typeOrNull();
        constexpr std::uint32_t kTypes = 512;
        if (type == nullptr || type->index >= kTypes) {
            return dynamic_cast<T*>(component);
        }
        static std::atomic<std::ptrdiff_t> known[kTypes];
        std::atomic<std::ptrdiff_t>& slot = known[type->index];
        const std::ptrdiff_t code = slot.load(std::memory_order_relaxed);
        if (code == 0) {
            T* cast = dynamic_cast<T*>(component);
            slot.store(cast == nullptr
                           ? 1
                           : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component) + 2,
                       std::memory_order_relaxed);
            return cast;
        }
        return code == 1 ? nullptr
                         : reinterpret_cast<T*>(reinterpret_cast<char*>(component) + (code - 2));
    }
}

} // namespace detail

// An object in a scene: a name, tag, layer and active flag, a transform and components.
class GameObject final : public Object {
public:
    // Created active in the active scene (or the given one), at the origin.
    static GameObject* Create(std::string name = "New Game Object");
    static GameObject* Create(std::string name, Scene& scene);

    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    void SetName(std::string name) override;

    [[nodiscard]] Transform* transform() const { return transform_; }
    [[nodiscard]] Scene* scene() const { return scene_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) {
        tagNumber_ = TagNumber(tag);
        tag_ = std::move(tag);
    }
    [[nodiscard]] bool CompareTag(std::string_view tag) const {
        EngineStats::CountNameLookup();
        return tag_ == tag;
    }
    // A tag's number, the same for the same text in every world ("Untagged" is 0): resolved
    // once, it compares without the text.
    [[nodiscard]] static int TagNumber(std::string_view tag);
    [[nodiscard]] int tagNumber() const { return tagNumber_; }
    [[nodiscard]] bool CompareTag(int tagNumber) const { return tagNumber_ == tagNumber; }
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);
    // Grows whenever some object's layer is set to another: caches of layers look again.
    [[nodiscard]] static std::uint64_t layerChangeCount() { return layerChanges_; }

    // A built-in shape, active in the active scene and named after it: a mesh filter with the
    // shape's mesh, a mesh renderer with the default material and the matching collider (a
    // capsule for the cylinder, the mesh itself for the plane and the quad). Defined with the
    // physics module (engine/physics/Primitives.cpp), which builds on render.
    static GameObject* CreatePrimitive(PrimitiveType type);

    // Adding a Transform subtype (a UI rectangle) replaces the plain transform.
    template <class T> T* AddComponent();

    template <class T> [[nodiscard]] T* GetComponent() const;
    template <class T> bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T> [[nodiscard]] std::vector<T*> GetComponents() const;
    // The same into the caller's buffer (cleared first), so a caller that keeps it allocates
    // nothing.
    template <class T> void GetComponents(std::vector<T*>& out) const {
        out.clear();
        Collect(*this, out);
    }
    // Calls `visit` with each of them in the same order, without a list; the visitor must not
    // add or remove components of this object.
    template <class T, class F> void ForEachComponent(F&& visit) const {
        for (const auto& c : components_) {
            if (c && !c->destroyQueued_) {
                if (T* t = detail::CastComponent<T>(c.get())) {
                    visit(t);
                }
            }
        }
    }
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

    // Calls a registered method on every component of this object that has it.
    void SendMessage(std::string_view method,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    void SendMessage(std::string_view method, std::any argument,
                     SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same on this object and each of its parents.
    void SendMessageUpwards(std::string_view method, std::any argument = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver);
    // The same on this object and all its children.
    void BroadcastMessage(std::string_view method, std::any argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Active objects by name, or by path "a/b/c" from a root.
    [[nodiscard]] static GameObject* Find(std::string_view nameOrPath);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
    [[nodiscard]] static GameObject* FindGameObjectWithTag(std::string_view tag) {
        return FindWithTag(tag);
    }
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Scene;
    friend class Transform;

    struct Token {};

public:
    GameObject(Token, std::string name, Scene* scene);

private:
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);
    void ReplaceTransform(std::unique_ptr<Transform> transform, const ComponentType& type);
    bool SendMessageImpl(std::string_view method, const std::any* argument);
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive) const;

    template <class T> static void Collect(const GameObject& object, std::vector<T*>& out) {
        for (const auto& c : object.components_) {
            if (c && !c->destroyQueued_) {
                if (T* t = detail::CastComponent<T>(c.get())) {
                    out.push_back(t);
                }
            }
        }
    }

    static inline std::uint64_t layerChanges_ = 0;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::size_t sceneSlot_ = 0; // index in its scene's object list
    std::string tag_ = "Untagged";
    int tagNumber_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool freeing_ = false;
    bool isRoot_ = true; // listed among its scene's roots
    // What switching this object on or off may run, so activation skips the components of
    // an object where it runs nothing: the hooks its components' types override (a removed
    // component's stay, which only costs a closer look), and whether all its components are
    // known to be awake (one still asleep wakes when the object turns on).
    std::uint32_t componentHooks_ = 0;
    bool allAwake_ = false;

    // This object's subtree in walk order (itself first), kept for objects switched on and
    // off: activation walks it flat. Each entry has the indexes past its own subtree and of
    // its parent's entry.
    struct SubtreeEntry {
        GameObject* object;
        std::uint32_t end;
        std::uint32_t parent;
    };
    std::vector<SubtreeEntry> subtree_;
    // Nothing has been attached, detached or reordered below this object since the flag was
    // set; set for a whole subtree at once, so it is set below wherever it is set, and a
    // change clears it upwards only as far as it finds it set. A kept list is current while
    // its object's flag holds.
    bool hierarchyKept_ = false;
    // The kept list, made again after a change below this object.
    const std::vector<SubtreeEntry>& KeptSubtree() {
        return hierarchyKept_ && !subtree_.empty() ? subtree_ : MakeSubtree();
    }
    const std::vector<SubtreeEntry>& MakeSubtree();
    // Clears the flag on `transform`'s object and its ancestors: the hierarchy below them
    // changed.
    static void HierarchyChangedBelow(Transform* transform);
};

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        auto transform = std::make_unique<T>();
        T* raw = transform.get();
        ReplaceTransform(std::move(transform), detail::ComponentTypeOf<T>());
        return raw;
    } else {
        return static_cast<T*>(
            AttachComponent(std::make_unique<T>(), detail::ComponentTypeOf<T>()));
    }
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (c && !c->destroyQueued_) {
            if (T* t = detail::CastComponent<T>(c.get())) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    Collect(*this, out);
    return out;
}

} // namespace engine

// Hierarchy queries need the transform; they are defined at the end of Transform.h.
#include "engine/core/Transform.h"
