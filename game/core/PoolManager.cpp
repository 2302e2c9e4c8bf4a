/*
 * Keeps one pool per template name: InitPoolingPrefab builds the config, the wrapper and the first
 * idle copies, Take hands a copy out and ReturnToPool parks it again. The handle of an idle copy
 * sits in its pool's vacant list, that of a taken one in activeItems, and itemsInUse leads from an
 * instance id to that entry, the config and the vacant list. FixedUpdate drives the gradual refill
 * of pools that ran empty. Used list and map nodes are kept as spares, so later takes need not
 * allocate them.
 */
#include "game/core/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/IInitable.h"

#include <charconv>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

engine::Ptr<PoolManager> PoolManager::instance;

namespace {

// A UI rectangle keeps its layout (local placement) when it is reparented.
bool IsRectTransform(const engine::Transform* transform) {
    // The exact type test settles plain transforms first, so the costlier dynamic_cast runs only
    // for derived ones.
    return typeid(*transform) != typeid(engine::Transform) &&
           dynamic_cast<const engine::RectTransform*>(transform) != nullptr;
}

void Reparent(engine::GameObject& object, engine::Transform* parent) {
    engine::Transform* transform = object.transform();
    // True asks SetParent to keep the world pose; a rectangle gets false and keeps its local
    // values.
    transform->SetParent(parent, !IsRectTransform(transform));
}

// Puts an object parked under `parent` at the world origin. The wrappers sit at the origin,
// where the local position is zero whatever their rotation; that skips a matrix inversion.
void PlaceAtOrigin(engine::Transform* transform, engine::Transform* parent) {
    if (parent != nullptr && parent->position() == engine::Vector3::zero) {
        transform->SetLocalPosition(engine::Vector3::zero);
    } else {
        transform->SetPosition(engine::Vector3::zero);
    }
}

// A wrapper exactly at the origin, unturned and unscaled: under it, a local pose is the
// world pose.
bool IsPlainOrigin(const engine::Transform& transform) {
    const engine::Vector3 p = transform.position();
    const engine::Quaternion r = transform.rotation();
    const engine::Vector3 s = transform.lossyScale();
    // Compared exactly on purpose: a near miss, or the equal rotation 0, 0, 0, -1, merely sends
    // Park down its general path.
    return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f && r.x == 0.0f && r.y == 0.0f && r.z == 0.0f &&
           r.w == 1.0f && s.x == 1.0f && s.y == 1.0f && s.z == 1.0f;
}

// Parks a returned object under `parent` at the world origin, keeping its world rotation and
// scale. A root object under a plain wrapper keeps its local rotation (normalized, as the
// general reparenting gives it) and scale without the world pose being inverted.
void Park(engine::GameObject& object, engine::Transform* parent) {
    engine::Transform* transform = object.transform();
    if (parent != nullptr && transform->parent() == nullptr && !IsRectTransform(transform) &&
        IsPlainOrigin(*parent)) {
        // Read while the object is still a root, where local and world rotation are the same;
        // under a plain wrapper that value stays correct.
        const engine::Quaternion rotation = transform->localRotation().normalized();
        transform->SetParent(parent, false);
        transform->SetLocalRotation(rotation);
        transform->SetLocalPosition(engine::Vector3::zero);
        return;
    }
    Reparent(object, parent);
    PlaceAtOrigin(transform, parent);
}

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // std::to_chars writes no terminating zero, so the end pointer bounds the string. Its text is
    // the shortest that reads back as the same float, such as 1.5.
    return std::string(buffer, result.ptr);
}

void ReportInitableFailure(const engine::GameObject& object, const char* hook, const char* what) {
    engine::Log::Error(std::string("PoolManager: ") + hook + " of " + object.name() +
                       " failed: " + what);
}

} // namespace

PoolManager& PoolManager::Instance() {
    if (!instance) {
        throw std::runtime_error("PoolManager is not initialized");
    }
    return *instance;
}

void PoolManager::Awake() {
    if (!instance) {
        instance = this;
    }
    slowUpdateProc.emplace([this] { DebugSlowUpdate(); }, 10.0f);
    autoFillUpdateProc.emplace([this] { AutoFillSlowUpdate(); }, 0.6f);
}

void PoolManager::FixedUpdate() {
    // Both updaters are created in Awake; a step before that does nothing.
    if (slowUpdateProc) {
        slowUpdateProc->ProceedOnFixedUpdate();
    }
    if (autoFillUpdateProc) {
        autoFillUpdateProc->ProceedOnFixedUpdate();
    }
}

// ---------------------------------------------------------------- pools

void PoolManager::InitPoolingPrefab(engine::GameObject* prefab, int initialCount) {
    if (prefab == nullptr) {
        throw std::invalid_argument("PoolManager: no template to pool");
    }
    const std::string& name = prefab->name();
    // The name alone identifies a pool. A second template of the same name shares the first one's
    // copies, and its initialCount is ignored.
    if (poolConfigsByName.contains(name)) {
        return;
    }
    if (name.find("(Clone)") != std::string::npos) {
        throw std::runtime_error("Prefab based objects are only allowed");
    }
    auto config = std::make_shared<PoolConfig>();
    config->Prefab = prefab;
    config->InitialCount = initialCount;
    for (const auto& component : prefab->components()) {
        if (component == nullptr) {
            continue;
        }
        if (const auto* initable = dynamic_cast<const IInitable*>(component.get())) {
            // The two lists grow in pairs: InitableOffsets[t] belongs to InitableComponents[t].
            // The offset is the distance from the component to its IInitable part, which lets
            // CallInitables reach the interface without a cast on each take and return.
            config->InitableComponents.push_back(&component->Type());
            config->InitableOffsets.push_back(reinterpret_cast<const char*>(initable) -
                                              reinterpret_cast<const char*>(component.get()));
        }
    }
    InitCustomConfig(config);
}

void PoolManager::InitPoolingPrefab(engine::Component* prefab, int initialCount) {
    InitPoolingPrefab(prefab ? prefab->gameObject() : nullptr, initialCount);
}

// Builds the wrapper and the idle copies for a config. GetFromPool reads storage with at() once it
// finds a config, so the storage entry has to exist before the config is entered under its name.
void PoolManager::InitCustomConfig(const std::shared_ptr<PoolConfig>& config) {
    const std::string name = config->Prefab->name();
    engine::GameObject* wrapper = engine::GameObject::Create(name + "_Pool");
    wrapper->transform()->SetParent(transform());
    wrapper->transform()->SetPosition(engine::Vector3::zero);
    config->wrapper = wrapper;
    auto vacant = std::make_shared<ObjectList>();
    storage[name] = vacant;
    for (int i = 0; i < config->InitialCount; ++i) {
        // InitObject gives null when the template is gone, so the pool can start with fewer copies
        // than InitialCount.
        if (engine::GameObject* copy = InitObject(*config)) {
            vacant->emplace_back(copy);
        }
    }
    // Entered last: if creating a copy throws, the name stays unknown and the next GetFromPool
    // builds the pool again.
    poolConfigsByName[name] = config;
}

engine::GameObject* PoolManager::InitObject(PoolConfig& config) {
    engine::GameObject* prefab = config.Prefab.get();
    if (prefab == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(prefab);
    engine::Transform* parent = config.wrapper ? config.wrapper->transform() : transform();
    Reparent(*copy, parent);
    PlaceAtOrigin(copy->transform(), parent);
    // Idle copies stay inactive; Take activates them once they have been placed.
    copy->SetActive(false);
    ++TotalItemsCount;
    return copy;
}

// Drops the records of taken copies whose handle has become null, and lowers the pool's count and
// the overall count for each. It walks all pools' taken copies, so CompleteRequest calls it only
// when a pool looks full.
void PoolManager::ForgetDestroyedItems() {
    for (auto it = itemsInUse.begin(); it != itemsInUse.end();) {
        InUse& entry = it->second;
        if (*entry.activeEntry) {
            ++it;
            continue;
        }
        --entry.config->itemsInUse;
        --ItemInUseCount;
        spareActiveItems.splice(spareActiveItems.end(), activeItems, entry.activeEntry);
        // Found before the extraction, which invalidates only the iterator of the element taken
        // out.
        auto next = std::next(it);
        spareInUse.push_back(itemsInUse.extract(it));
        it = next;
    }
}

// Adds at most one idle copy and returns how many were added, 0 or 1. ToFillCount is left to the
// caller.
int PoolManager::CompleteRequest(PoolFillRequest& request) {
    PoolConfig& config = *request.Config;
    // A copy destroyed by someone else while taken would count against the maximum forever.
    if (config.itemsInUse >= config.MaximumCount) {
        ForgetDestroyedItems();
    }
    if (config.itemsInUse >= config.MaximumCount) {
        engine::Log::Warning("PoolManager: pool, named " + config.Prefab->name() +
                             " exceed maximum object count " + std::to_string(config.MaximumCount));
        return 0;
    }
    // Idle copies count toward the maximum too. With a maximum of 10 and 7 taken, 2 idle copies
    // make 9 and leave room for one more; 3 idle copies make 10, so nothing is added and no
    // warning is logged.
    const int total = config.itemsInUse + static_cast<int>(request.VacantObjects->size());
    if (total < config.MaximumCount) {
        if (engine::GameObject* copy = InitObject(config)) {
            request.VacantObjects->emplace_back(copy);
            return 1;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- taking

engine::GameObject* PoolManager::GetFromPool(engine::GameObject* prefab) {
    return GetFromPool(prefab, engine::Vector3::zero, engine::Quaternion::identity);
}

engine::GameObject* PoolManager::GetFromPool(engine::GameObject* prefab,
                                             const engine::Vector3& position,
                                             const engine::Quaternion& rotation) {
    if (prefab == nullptr) {
        throw std::invalid_argument("PoolManager: no template to take from");
    }
    // The name is checked along with the address, since a template can be renamed or its address
    // reused; a mismatch goes on to the lookup by name, which renews the cache entry.
    if (auto cached = poolsByTemplate.find(prefab);
        cached != poolsByTemplate.end() && *cached->second.poolName == prefab->name()) {
        const TemplatePool& pool = cached->second;
        return Take(*pool.poolName, pool.config, pool.vacant, position, rotation);
    }
    auto configEntry = poolConfigsByName.find(prefab->name());
    if (configEntry == poolConfigsByName.end()) {
        // An unknown template gets its pool here, with 2 copies to start.
        InitPoolingPrefab(prefab, 2);
        configEntry = poolConfigsByName.find(prefab->name());
    }
    // Refers to the key inside poolConfigsByName. The cache and the records of taken copies keep
    // its address, so the entry must stay in the map while they use it.
    const std::string& poolName = configEntry->first;
    const std::shared_ptr<ObjectList>& vacant = storage.at(poolName);
    poolsByTemplate[prefab] = TemplatePool{&poolName, configEntry->second, vacant};
    return Take(poolName, configEntry->second, vacant, position, rotation);
}

// Takes by pool name alone. No template is at hand to build a pool from, so an unknown name
// throws. The copy goes through Take like any other, including its Init hooks.
engine::GameObject* PoolManager::GetFromPoolNotInitable(const std::string& poolName,
                                                        const engine::Vector3& position,
                                                        const engine::Quaternion& rotation) {
    auto storageEntry = storage.find(poolName);
    auto configEntry = poolConfigsByName.find(poolName);
    if (storageEntry == storage.end() || configEntry == poolConfigsByName.end()) {
        throw std::runtime_error("No such pool named " + poolName);
    }
    return Take(configEntry->first, configEntry->second, storageEntry->second, position, rotation);
}

// The common step of taking: makes sure an idle copy exists, places it, moves its handle and
// record to the taken side, then activates it and runs Init. It returns a live object or throws,
// so callers need no null check.
engine::GameObject* PoolManager::Take(const std::string& poolName,
                                      const std::shared_ptr<PoolConfig>& config,
                                      const std::shared_ptr<ObjectList>& vacant,
                                      const engine::Vector3& position,
                                      const engine::Quaternion& rotation) {
    // A copy destroyed by someone else while idle is forgotten, so the pool can replace it.
    while (!vacant->empty() && !vacant->back()) {
        vacant->pop_back();
    }
    if (vacant->empty()) {
        // Makes one copy at once instead of waiting for the timed refill.
        PoolFillRequest now{vacant, config, 1};
        CompleteRequest(now);
    }
    // Still empty means the pool is at its maximum or its template is gone.
    if (vacant->empty()) {
        throw std::runtime_error("No such pool named " + poolName);
    }

    engine::GameObject* object = vacant->back().get();
    // Detached without keeping the world pose, as the next line sets position and rotation anyway.
    object->transform()->SetParent(nullptr, false);
    object->transform()->SetPositionAndRotation(position, rotation);

    // The idle list's handle moves to the taken list (and back on return): a handle copy
    // costs a shared count.
    if (spareActiveItems.empty()) {
        activeItems.push_back(std::move(vacant->back()));
    } else {
        activeItems.splice(activeItems.end(), spareActiveItems, spareActiveItems.begin());
        activeItems.back() = std::move(vacant->back());
    }
    // The list iterator stays valid while other entries come and go, so the return finds its
    // handle directly. takeCount numbers each take, which lets ReturnAfter tell two uses of one
    // object apart.
    InUse entry{&poolName, config.get(), vacant.get(), std::prev(activeItems.end()), ++takeCount};
    if (spareInUse.empty()) {
        itemsInUse.emplace(object->GetInstanceID(), entry);
    } else {
        InUseMap::node_type node = std::move(spareInUse.back());
        spareInUse.pop_back();
        // The key of an extracted node may be changed, so an old node serves a new object without
        // an allocation.
        node.key() = object->GetInstanceID();
        node.mapped() = entry;
        itemsInUse.insert(std::move(node));
    }
    if (IsDebug) {
        debugItemsInUse.emplace_back(object, engine::Time::timeSinceLevelLoad());
    }

    // Removes the handle emptied by the move above.
    vacant->pop_back();
    // Taking the last idle copy queues three more for AutoFillSlowUpdate, so a later take can find
    // one ready.
    if (vacant->empty()) {
        fillRequests.push_back({vacant, config, 3});
    }

    ++config->itemsInUse;
    // Activation and Init come after the vacant list, the record and the pool's count are settled,
    // so a hook that takes another copy from this pool finds them up to date.
    object->SetActive(true);
    CallInitables(*object, *config, true);
    ++ItemInUseCount;
    return object;
}

// Runs Init or DeInit on the components whose types the config lists, in the order of that list.
void PoolManager::CallInitables(engine::GameObject& object, const PoolConfig& config, bool init) {
    if (config.InitableComponents.empty()) {
        return;
    }
    // A hook may destroy the object; the inner loop tests this handle before it reads the
    // components again.
    engine::Ptr<engine::GameObject> alive(&object);
    for (std::size_t t = 0; t < config.InitableComponents.size(); ++t) {
        const engine::ComponentType* type = config.InitableComponents[t];
        // A config filled by hand has no offsets: those types are cross-cast.
        const bool known = t < config.InitableOffsets.size();
        // Indexes, not iterators: a hook may add components.
        for (std::size_t i = 0; alive && i < object.components().size(); ++i) {
            engine::Component* component = object.components()[i].get();
            // The type must match exactly, because the stored offset holds only for that class; a
            // derived class may be laid out differently.
            if (component == nullptr || &component->Type() != type) {
                continue;
            }
            auto* initable = known
                                 ? reinterpret_cast<IInitable*>(reinterpret_cast<char*>(component) +
                                                                config.InitableOffsets[t])
                                 : dynamic_cast<IInitable*>(component);
            if (initable == nullptr) {
                continue;
            }
            // A failing hook must not leave the take or return half done.
            try {
                if (init) {
                    initable->Init();
                } else {
                    initable->DeInit();
                }
            } catch (const std::exception& e) {
                ReportInitableFailure(object, init ? "Init" : "DeInit", e.what());
            } catch (...) {
                ReportInitableFailure(object, init ? "Init" : "DeInit", "unknown exception");
            }
        }
    }
}

// ---------------------------------------------------------------- returning

bool PoolManager::ReturnToPool(engine::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    if (!IsInUse(object)) {
        // Not taken: an object already parked under this manager reports true, so a second return
        // is harmless, while one from elsewhere gives false and is left alone.
        return object->transform()->IsChildOf(transform());
    }
    eventProcessor.InvokeBeforeReturnToPoolEvents(object);
    auto found = itemsInUse.find(object->GetInstanceID());
    if (found == itemsInUse.end()) {
        return true; // a callback returned it already
    }
    // Off the books before any hook runs, so a hook that returns it again does nothing.
    InUseMap::node_type node = itemsInUse.extract(found);
    // Copied out, because the node joins the spares and a take made from a hook could overwrite
    // it.
    const InUse entry = node.mapped();
    spareInUse.push_back(std::move(node));
    engine::Ptr<engine::GameObject> handle = std::move(*entry.activeEntry); // leaves it null
    spareActiveItems.splice(spareActiveItems.end(), activeItems, entry.activeEntry);

    object->SetActive(false);
    --entry.config->itemsInUse;
    CallInitables(*object, *entry.config, false);

    if (IsDebug) {
        std::erase_if(debugItemsInUse, [object](const auto& item) {
            // Also sweeps out entries whose object has been destroyed meanwhile.
            return item.first.get() == object || !item.first;
        });
    }
    // Offered again only after DeInit, so a take made from that hook cannot receive this
    // half-returned object.
    entry.vacant->push_back(std::move(handle));

    engine::Transform* parent =
        entry.config->wrapper ? entry.config->wrapper->transform() : transform();
    Park(*object, parent);
    --ItemInUseCount;
    return true;
}

bool PoolManager::ReturnToPool(engine::Component* component) {
    return ReturnToPool(component ? component->gameObject() : nullptr);
}

// Starts the delayed return and reports whether it was started; null or an object that is not
// taken gives false.
bool PoolManager::ReturnToPoolWithDelay(engine::GameObject* object, float seconds) {
    auto found = object ? itemsInUse.find(object->GetInstanceID()) : itemsInUse.end();
    if (found == itemsInUse.end()) {
        return false;
    }
    // Passes a handle, which can turn null during the wait, and the number of the current use.
    StartRoutine(ReturnAfter(engine::Ptr<engine::GameObject>(object), seconds, found->second.use));
    return true;
}

bool PoolManager::ReturnToPoolWithDelay(engine::Component* component, float seconds) {
    return ReturnToPoolWithDelay(component ? component->gameObject() : nullptr, seconds);
}

engine::Routine PoolManager::ReturnAfter(engine::Ptr<engine::GameObject> object, float seconds,
                                         std::uint64_t use) {
    co_await engine::WaitForSeconds(seconds);
    engine::GameObject* target = object.get();
    if (target == nullptr) {
        co_return;
    }
    // Only the use the delay was asked for: once the object has been returned and taken
    // again, it belongs to its new user.
    auto found = itemsInUse.find(target->GetInstanceID());
    // Say the delay was asked for in use 7, and the object was returned early and taken again as
    // use 8: the numbers differ and it stays with its new user. An object not taken at all goes on
    // to ReturnToPool, which leaves a parked one as it is.
    if (found != itemsInUse.end() && found->second.use != use) {
        co_return;
    }
    ReturnToPool(target);
}

bool PoolManager::AddBeforeReturnEvent(engine::GameObject* object,
                                       std::function<void(engine::GameObject*)> callback) {
    // Refused for an idle object, whose callback would otherwise wait and fire at the end of some
    // later use.
    if (!IsInUse(object)) {
        return false;
    }
    eventProcessor.AddBeforeReturnToPoolEvent(object, std::move(callback));
    return true;
}

bool PoolManager::AddBeforeReturnEvent(engine::Component* pooled,
                                       std::function<void(engine::GameObject*)> callback) {
    return AddBeforeReturnEvent(pooled ? pooled->gameObject() : nullptr, std::move(callback));
}

// ---------------------------------------------------------------- queries

bool PoolManager::IsInUse(const engine::GameObject* object) const {
    return object != nullptr && itemsInUse.contains(object->GetInstanceID());
}

// Gives the template of a taken copy. The result is null for an idle or foreign object, and also
// when the template itself has been destroyed.
engine::GameObject* PoolManager::PrefabOf(const engine::GameObject* object) const {
    if (object == nullptr) {
        return nullptr;
    }
    auto found = itemsInUse.find(object->GetInstanceID());
    return found == itemsInUse.end() ? nullptr : found->second.config->Prefab.get();
}

// ---------------------------------------------------------------- slow updates

void PoolManager::AutoFillSlowUpdate() {
    if (fillRequests.empty()) {
        return;
    }
    PoolFillRequest& head = fillRequests.front();
    // At most one copy per call, which spreads the cost of instantiating: a request for 3 needs at
    // least three calls. Requests are served in the order they were queued.
    head.ToFillCount -= CompleteRequest(head);
    if (head.ToFillCount <= 0) {
        fillRequests.erase(fillRequests.begin());
    }
}

void PoolManager::DebugSlowUpdate() {
    if (!IsDebug) {
        return;
    }
    // Rebuilt whenever IsDebug is on; GameManager::ShowDebugs decides only whether the text is
    // logged.
    DebugArray.clear();
    std::string text;
    for (const auto& [object, takeTime] : debugItemsInUse) {
        DebugArray.push_back(object);
        // A copy destroyed while taken is listed as null until a return sweeps its entry out.
        const std::string name = object ? object->name() + " (GameObject)" : std::string("null");
        text += FloatText(takeTime) + " " + name + "\n";
    }
    if (GameManager::ShowDebugs) {
        engine::Log::Info(text);
    }
}
