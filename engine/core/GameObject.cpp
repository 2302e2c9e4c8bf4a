/*
 * Implements game objects as owners of a component list, with a transform that links them into a
 * tree. Creation and activation are handed to the current World, while components are stored here
 * first and then announced to it. Attaching one also updates the hook mask and awake flag that
 * activation goes by. Messages pass through one per-object loop, run for the object alone, its
 * ancestors or its descendants. The subtree list is guarded by a flag that hierarchy changes clear
 * upwards and a rebuild sets again. Searches by name or tag scan the world's objects and take the
 * first match in its order.
 */
#include "engine/core/GameObject.h"

#include "engine/core/EngineStats.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <utility>

namespace engine {

GameObject::GameObject(Token, std::string name, Scene* scene)
    : Object(std::move(name)), scene_(scene) {}

void GameObject::SetName(std::string name) {
    ++Transform::pathChanges_; // paths below a parent go by name
    Object::SetName(std::move(name));
}

GameObject::~GameObject() {
    // Components go first, while their object still exists for their destructors.
    while (!components_.empty()) {
        // One at a time from the back, so later components go before earlier ones and the front
        // slot, which holds the transform, goes last.
        components_.pop_back();
    }
}

GameObject* GameObject::Create(std::string name) {
    return World::Current().CreateGameObject(ObjectModelKey{}, std::move(name), nullptr);
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    return World::Current().CreateGameObject(ObjectModelKey{}, std::move(name), &scene);
}

void GameObject::SetActive(bool active) {
    World::Current().SetObjectActive(ObjectModelKey{}, *this, active);
}

// A clear flag ends the walk, because the ancestors of an object with a clear flag are clear too.
// With A > B > C all kept, a change below C clears C, B and A; a second change stops at C. The old
// lists stay in memory until they are rebuilt.
void GameObject::HierarchyChangedBelow(Transform* transform) {
    for (Transform* t = transform; t != nullptr && t->gameObject()->hierarchyKept_;
         t = t->parent()) {
        t->gameObject()->hierarchyKept_ = false;
    }
}

// For a root R with children X and Z, where X has a child Y, the list is R (end 4, parent 0), X
// (end 3, parent 0), Y (end 3, parent 1), Z (end 4, parent 0). A walker skips a subtree by jumping
// to its end. The first entry is its own parent, so a climb must stop at index 0.
const std::vector<GameObject::SubtreeEntry>& GameObject::MakeSubtree() {
    auto& list = subtree_;
    list.clear();
    // Pre-order; a marker with no object closes the entry at `index` once its subtree is out.
    // The walk calls no game code, so one buffer serves every call.
    thread_local std::vector<std::pair<GameObject*, std::uint32_t>> stack;
    stack.clear();
    stack.push_back({this, 0});
    while (!stack.empty()) {
        auto [object, index] = stack.back();
        stack.pop_back();
        if (object == nullptr) {
            list[index].end = static_cast<std::uint32_t>(list.size());
            continue;
        }
        // The flag is about to be set on this object, which would make a stale list look current.
        // Emptied, it makes KeptSubtree build a new one; an object whose flag still holds keeps
        // its list.
        if (object != this && !object->hierarchyKept_) {
            object->subtree_.clear(); // its own list went stale with the change
        }
        object->hierarchyKept_ = true;
        const auto at = static_cast<std::uint32_t>(list.size());
        list.push_back({object, 0, index});
        // Pushed before the children, so it comes off the stack after all of them, when the list
        // size is one past the last descendant.
        stack.push_back({nullptr, at});
        const auto& children = object->transform_->children_;
        // Reversed because the stack gives back the last pushed first; the list then follows
        // sibling order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back({(*it)->gameObject(), at});
        }
    }
    return list;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range "
                   "[0...31]");
        return;
    }
    // Setting the same layer again leaves the counter alone, so caches are not made to look again
    // for nothing.
    if (layer != layer_) {
        layer_ = layer;
        ++layerChanges_;
    }
}

// The world is told last, when the component knows its object and type, sits in the list and is
// counted in the hook mask. The raw pointer stays good when the list grows, since only the owning
// pointers move.
Component* GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       const ComponentType& type) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(component));
    componentHooks_ |= type.hooks;
    allAwake_ = false;
    World::Current().OnComponentAdded(ObjectModelKey{}, *raw);
    return raw;
}

// Puts the new transform exactly where the old one was: same local pose, same children, same place
// among its siblings. Kept subtree lists name objects rather than transforms, so they stay
// current. Pointers to the old transform are dead afterwards and must be fetched again.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform, const ComponentType& type) {
    Transform* old = transform_;
    Transform* fresh = transform.get();
    ++Transform::pathChanges_;
    fresh->localPosition_ = old->localPosition_;
    fresh->localRotation_ = old->localRotation_;
    fresh->localScale_ = old->localScale_;
    fresh->children_ = std::move(old->children_);
    // A moved-from vector has no promised content, so it is emptied to leave the old transform
    // without children.
    old->children_.clear();
    for (Transform* child : fresh->children_) {
        child->parent_ = fresh;
    }
    fresh->parent_ = old->parent_;
    if (fresh->parent_ != nullptr) {
        auto& siblings = fresh->parent_->children_;
        // Replaced in place rather than removed and added, which would move the object to the end
        // of its siblings.
        std::replace(siblings.begin(), siblings.end(), old, fresh);
    }
    old->parent_ = nullptr;
    fresh->gameObject_ = this;
    fresh->type_ = &type;
    transform_ = fresh;
    componentHooks_ |= type.hooks;
    allAwake_ = false;
    // The plain transform leaves quietly: it has no behaviour of its own.
    World& world = World::Current();
    // Must come before the next assignment, which destroys the old transform.
    world.Unregister(ObjectModelKey{}, *old);
    components_.front() = std::move(transform);
    world.OnComponentAdded(ObjectModelKey{}, *fresh);
    // The local pose was written straight into the fields, so the world values have to be marked
    // as out of date here.
    fresh->MarkWorldDirty();
}

// Returns whether at least one component took the message. The size is read again on each turn, so
// a component added by a receiver gets the message as well. Empty slots and components queued for
// destruction are passed over.
bool GameObject::SendMessageImpl(std::string_view method, const std::any* argument) {
    bool received = false;
    // Index loop: a receiver may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c != nullptr && !c->destroyQueued_ && c->CallMethod(method, argument)) {
            received = true;
        }
    }
    return received;
}

namespace {
void ReportNoReceiver(std::string_view method, const GameObject& object) {
    Log::Error("SendMessage " + std::string(method) + " has no receiver! (" + object.name() + ")");
}
} // namespace

// An inactive object drops the message without an error, even when a receiver is required.
void GameObject::SendMessage(std::string_view method, SendMessageOptions options) {
    if (!activeInHierarchy_) {
        return;
    }
    if (!SendMessageImpl(method, nullptr) && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(method, *this);
    }
}

void GameObject::SendMessage(std::string_view method, std::any argument,
                             SendMessageOptions options) {
    if (!activeInHierarchy_) {
        return;
    }
    // The argument's address is passed even when it holds nothing, while the overload without an
    // argument passes null.
    if (!SendMessageImpl(method, &argument) && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(method, *this);
    }
}

// An inactive object is skipped but the climb goes on, so an active ancestor can still answer. The
// parent is read after the receivers have run, so a change of parent made by them alters the
// route.
void GameObject::SendMessageUpwards(std::string_view method, std::any argument,
                                    SendMessageOptions options) {
    bool received = false;
    for (Transform* t = transform_; t != nullptr; t = t->parent()) {
        if (t->gameObject()->activeInHierarchy_) {
            // The compound assignment does not short-circuit: objects further up are called even
            // after one has received the message.
            received |= t->gameObject()->SendMessageImpl(method, &argument);
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(method, *this);
    }
}

// Targets are gathered before the first call, because receivers may change the hierarchy. Objects
// attached during the broadcast are therefore not reached.
void GameObject::BroadcastMessage(std::string_view method, std::any argument,
                                  SendMessageOptions options) {
    bool received = false;
    std::vector<Ptr<GameObject>> targets;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        // Leaves out the whole subtree, since nothing below an inactive object is active in the
        // hierarchy.
        if (!object->activeInHierarchy_) {
            continue;
        }
        targets.emplace_back(object);
        const auto& children = object->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back((*it)->gameObject());
        }
    }
    for (auto& target : targets) {
        // Asked again just before the call, so a target destroyed by an earlier receiver is
        // skipped.
        if (GameObject* object = target.get()) {
            received |= object->SendMessageImpl(method, &argument);
        }
    }
    if (!received && options == SendMessageOptions::RequireReceiver) {
        ReportNoReceiver(method, *this);
    }
}

// A name with a slash is a path. "/a/b/c" splits into first "a" and rest "b/c", and "a" must have
// no parent; without the leading slash, "a" may sit at any depth.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    EngineStats::CountNameLookup();
    World& world = World::Current();
    if (nameOrPath.find('/') != std::string_view::npos) {
        bool fromRoot = nameOrPath.front() == '/';
        std::string_view path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
        std::size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        std::string_view rest = path.substr(slash + 1);
        for (GameObject* object : world.AllGameObjects(false)) {
            if (object->name() != first || (fromRoot && object->transform_->parent() != nullptr)) {
                continue;
            }
            Transform* found = object->transform_->Find(rest);
            // A miss or an inactive target does not end the search: another object with the same
            // first name may still lead to a match.
            if (found != nullptr && found->gameObject()->activeInHierarchy_) {
                return found->gameObject();
            }
        }
        return nullptr;
    }
    for (GameObject* object : world.AllGameObjects(false)) {
        if (object->name() == nameOrPath) {
            return object;
        }
    }
    return nullptr;
}

// Asking for an unknown tag registers it: the first new one gets 1, the next 2. Entries are not
// removed or reordered, so a number handed out stays good.
int GameObject::TagNumber(std::string_view tag) {
    EngineStats::CountNameLookup();
    static std::vector<std::string> tags{"Untagged"};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        if (tags[i] == tag) {
            return static_cast<int>(i);
        }
    }
    tags.emplace_back(tag);
    return static_cast<int>(tags.size() - 1);
}

// Compares text rather than numbers, so searching for a tag nobody uses does not add it to the
// table.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    EngineStats::CountNameLookup();
    for (GameObject* object : World::Current().AllGameObjects(false)) {
        if (object->tag_ == tag) {
            return object;
        }
    }
    return nullptr;
}

// The result is empty when no object has the tag.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    EngineStats::CountNameLookup();
    std::vector<GameObject*> out;
    for (GameObject* object : World::Current().AllGameObjects(false)) {
        if (object->tag_ == tag) {
            out.push_back(object);
        }
    }
    return out;
}

} // namespace engine
