// Contact and trigger tracking: which collider pairs touch after each step, and the enter,
// stay and exit callbacks that follow from it.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <typeinfo>

namespace engine::detail {

namespace {

// Builds one key for a pair whichever way round it is given: the smaller id fills the upper 32
// bits, the larger the lower. Ids 7 and 3 give (3 << 32) | 7 = 12884901895 in both orders. Sorting
// by key therefore sorts by smaller id, then by larger.
std::uint64_t KeyOf(const ColliderState& a, const ColliderState& b) {
    std::uint32_t low = std::min(a.id, b.id);
    std::uint32_t high = std::max(a.id, b.id);
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

// Whether the actor moved in this step: a body awake (static colliders never move).
bool Moving(const Actor& actor) {
    if (actor.body == nullptr) {
        return false;
    }
    return actor.body->rb()->isActive();
}

// A collider without an owning body counts as standing still, so relative velocities need no
// special case for static geometry.
Vector3 VelocityOf(const ColliderState& state) {
    return state.owner != nullptr ? state.owner->contactVelocity : Vector3::zero;
}

} // namespace

// Turns Bullet's manifolds into runs of contact points, sorts the runs by pair key, folds them
// into one PairState per touching pair, and compares that list with the last step's to queue
// events. The events index runs_, which in turn index contacts_, so both arrays must stay
// unchanged until DeliverEvents has read them.
void PhysicsWorldImpl::GatherContacts() {
    contacts_.clear();
    runs_.clear();
    newPairs_.clear();
    events_.clear();
    // A new step number makes each listener answer cached by Listens out of date.
    ++stepCount_;
    std::uint32_t order = 0;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        if (points == 0) {
            continue;
        }
        auto* actor0 = static_cast<const Actor*>(manifold->getBody0()->getUserPointer());
        auto* actor1 = static_cast<const Actor*>(manifold->getBody1()->getUserPointer());
        if (actor0 == nullptr || actor1 == nullptr) {
            continue;
        }
        // Bodies at rest get no stay callbacks, as in the engine; their pairs are kept.
        const bool asleep = !Moving(*actor0) && !Moving(*actor1);
        if (asleep && !actor0->compound && !actor1->compound) {
            // One pair per manifold: it only has to be seen still touching.
            ColliderState* c0 = actor0->single;
            ColliderState* c1 = actor1->single;
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            const bool trigger = c0->trigger || c1->trigger;
            // Bullet keeps points that are near but not yet touching, with a positive distance.
            // The test is strict, so a trigger pair needs real overlap (distance below 0), while
            // solid colliders already count as touching inside their contact offset.
            const float threshold = trigger ? 0.0f : ContactThreshold(*c0, *c1);
            bool touching = false;
            for (int j = 0; j < points && !touching; ++j) {
                touching = manifold->getContactPoint(j).getDistance() < threshold;
            }
            if (touching) {
                // The collider with the smaller id becomes first, matching KeyOf, so a pair looks
                // the same even if Bullet swaps its bodies between steps.
                const bool straight = c0->id < c1->id;
                ContactRun& run = runs_.emplace_back();
                run.key = KeyOf(*c0, *c1);
                // The order grows with each run added here or below, so it equals the run's index
                // in runs_; the reordering further down relies on that.
                run.order = order++;
                run.begin = static_cast<std::uint32_t>(contacts_.size());
                // An empty range: a resting pair is remembered but stores no points.
                run.end = run.begin;
                run.first = straight ? c0 : c1;
                run.second = straight ? c1 : c0;
                run.trigger = trigger;
                run.asleep = true;
            }
            continue;
        }
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // The point's index picks the child collider of a compound actor, so one manifold can
            // hold points of several pairs.
            ColliderState* c0 = StateOf(*actor0, point.m_index0);
            ColliderState* c1 = StateOf(*actor1, point.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            const bool trigger = c0->trigger || c1->trigger;
            const float threshold = trigger ? 0.0f : ContactThreshold(*c0, *c1);
            if (point.getDistance() >= threshold) {
                continue;
            }
            const bool straight = c0->id < c1->id;
            const std::uint64_t key = KeyOf(*c0, *c1);
            // Points of one pair in one manifold share a run.
            if (runs_.empty() || runs_.back().key != key ||
                runs_.back().end != static_cast<std::uint32_t>(contacts_.size()) ||
                runs_.back().asleep != asleep) {
                // Only the last run can grow, because its points must lie side by side in
                // contacts_. Points that alternate between pairs A, B, A make three runs; sorting
                // later brings both A runs together.
                ContactRun& run = runs_.emplace_back();
                run.key = key;
                run.order = order++;
                run.begin = static_cast<std::uint32_t>(contacts_.size());
                run.end = run.begin;
                run.first = straight ? c0 : c1;
                run.second = straight ? c1 : c0;
                run.trigger = trigger;
                run.asleep = asleep;
            }
            if (asleep) {
                // The run itself is enough to keep a sleeping pair alive, so its points are not
                // copied.
                continue;
            }
            // Bullet's normal points out of body 1 towards body 0.
            const btVector3& n = point.m_normalWorldOnB;
            ContactData& contact = contacts_.emplace_back();
            // The two surfaces seldom meet exactly, so the contact is placed midway between their
            // witness points.
            contact.point =
                FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            // The stored normal points from the second collider towards the first. If body 1 holds
            // the smaller id, it is the first, and Bullet's normal has to be flipped.
            contact.normal = straight ? FromBt(n) : FromBt(-n);
            contact.separation = point.getDistance();
            contact.impulse = point.getAppliedImpulse();
            ++runs_.back().end;
        }
    }
    // By key, then by order (the run's index).
    bool sameKeys = runs_.size() == lastRunKeys_.size();
    for (std::size_t i = 0; sameKeys && i < runs_.size(); ++i) {
        sameKeys = runs_[i].key == lastRunKeys_[i];
    }
    if (!sameKeys) {
        runOrder_.clear();
        lastRunKeys_.clear();
        for (const ContactRun& run : runs_) {
            runOrder_.emplace_back(run.key, run.order);
            lastRunKeys_.push_back(run.key);
        }
        // Equal keys fall back to the order value, which keeps a pair's runs in the order they
        // were found. Keys 9, 4, 9 give the permutation 1, 0, 2.
        std::sort(runOrder_.begin(), runOrder_.end());
        runPermutation_.clear();
        for (const auto& entry : runOrder_) {
            runPermutation_.push_back(entry.second);
        }
    }
    sortedRuns_.clear();
    for (std::uint32_t index : runPermutation_) {
        // Just the runs move; their begin and end still point into contacts_, which keeps its
        // order.
        sortedRuns_.push_back(runs_[index]);
    }
    runs_.swap(sortedRuns_);

    // Pairs touching now, with the ranges of their runs.
    std::vector<RunRange>& ranges = ranges_;
    ranges.clear();
    // Equal keys are now neighbours, so each group becomes one pair covering the runs [i, end).
    // The pair is asleep only if all its runs are: one awake run is enough for stay callbacks.
    for (std::size_t i = 0; i < runs_.size();) {
        std::size_t end = i + 1;
        while (end < runs_.size() && runs_[end].key == runs_[i].key) {
            ++end;
        }
        const ContactRun& r = runs_[i];
        bool asleep = true;
        for (std::size_t k = i; k < end; ++k) {
            asleep = asleep && runs_[k].asleep;
        }
        newPairs_.push_back({r.key, r.first, r.second, r.trigger, false, asleep});
        // Kept in step with newPairs_: the same index gives a pair and its runs.
        ranges.push_back({i, end});
        i = end;
    }

    // Compare with the pairs of the last step.
    std::size_t oldIndex = 0;
    std::size_t newIndex = 0;
    // Walks two lists sorted by key, like a merge. With announced, awake pairs of unchanged kind,
    // old keys 2, 5 and new keys 5, 8 give Exit for 2, Stay for 5 and Enter for 8.
    while (oldIndex < pairs_.size() || newIndex < newPairs_.size()) {
        if (newIndex >= newPairs_.size() ||
            (oldIndex < pairs_.size() && pairs_[oldIndex].key < newPairs_[newIndex].key)) {
            // The range 0, 0 is empty, so an exit carries no contact points.
            events_.push_back({EventKind::Exit, pairs_[oldIndex], 0, 0});
            ++oldIndex;
        } else if (oldIndex >= pairs_.size() || newPairs_[newIndex].key < pairs_[oldIndex].key) {
            events_.push_back({EventKind::Enter, newPairs_[newIndex], ranges[newIndex].begin,
                               ranges[newIndex].end});
            ++newIndex;
        } else {
            PairState& now = newPairs_[newIndex];
            const PairState& before = pairs_[oldIndex];
            if (now.trigger == before.trigger) {
                // The new list starts with announced unset, so the flag has to be carried over or
                // the pair would enter again at each step.
                now.announced = before.announced;
                // A pair whose Enter has not been delivered yet is queued as Enter again, even
                // when asleep. One already announced gets Stay while awake and nothing while
                // asleep.
                if (!before.announced || !now.asleep) {
                    events_.push_back({before.announced ? EventKind::Stay : EventKind::Enter, now,
                                       ranges[newIndex].begin, ranges[newIndex].end});
                }
            } else {
                // A collider switched between solid and trigger: the old kind of contact ends and
                // the new kind begins, so each hook family sees matching enters and exits.
                events_.push_back({EventKind::Exit, before, 0, 0});
                events_.push_back(
                    {EventKind::Enter, now, ranges[newIndex].begin, ranges[newIndex].end});
            }
            ++oldIndex;
            ++newIndex;
        }
    }
    pairs_.swap(newPairs_);
}

// Events hold copies of their pair, so the flag must be set in pairs_ itself. The binary search
// needs pairs_ sorted by key. A key that is gone, because an earlier callback removed a collider,
// is ignored.
void PhysicsWorldImpl::MarkAnnounced(std::uint64_t key) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const PairState& p, std::uint64_t k) { return p.key < k; });
    if (it != pairs_.end() && it->key == key) {
        it->announced = true;
    }
}

// Sends the queued events in key order, to the first collider's side and then to the second's. The
// raised depth stops a DeliverExitsOf called from a callback from recycling the graveyard while
// this loop still holds state pointers.
void PhysicsWorldImpl::DeliverEvents() {
    ++dispatchDepth_;
    // Moved out: callbacks may add or remove colliders, but never step again.
    std::vector<PairEvent> events;
    events.swap(events_);
    cacheListeners_ = true;
    for (const PairEvent& event : events) {
        ColliderState& first = *event.pair.first;
        ColliderState& second = *event.pair.second;
        // An earlier callback in this loop may have removed either collider; DeliverExitsOf deals
        // with its remaining pairs.
        if (first.removed || second.removed) {
            continue;
        }
        // Nobody heard this pair enter, so nobody is told that it ended.
        if (event.kind == EventKind::Exit && !event.pair.announced) {
            continue;
        }
        if (event.kind == EventKind::Enter) {
            // Marked before the callbacks run: if an Enter hook destroys one of the colliders,
            // DeliverExitsOf must find the pair announced in order to send its exit.
            MarkAnnounced(event.pair.key);
        }
        Deliver(event, first, second, true);
        if (!first.removed && !second.removed) {
            Deliver(event, second, first, false);
        }
    }
    cacheListeners_ = false;
    if (events_.empty()) {
        events.clear();
        events_.swap(events); // keep the capacity
    }
    --dispatchDepth_;
}

namespace {

// Engine components that never react to contacts: objects holding only these are skipped
// without building their Collision.
bool Silent(const Component& component) {
    static const std::type_info* const silent[] = {
        &typeid(Transform),       &typeid(BoxCollider),    &typeid(SphereCollider),
        &typeid(CapsuleCollider), &typeid(MeshCollider),   &typeid(WheelCollider),
        &typeid(Rigidbody),       &typeid(FixedJoint),     &typeid(HingeJoint),
        &typeid(SpringJoint),     &typeid(CharacterJoint), &typeid(ConfigurableJoint)};
    // One program, one type_info per type: the addresses compare.
    const std::type_info* type = &typeid(component);
    for (const std::type_info* t : silent) {
        if (t == type) {
            return true;
        }
    }
    return false;
}

bool ObjectListens(const GameObject* object) {
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    for (const auto& component : object->components()) {
        if (component && !Silent(*component)) {
            return true;
        }
    }
    return false;
}

} // namespace

// A negative offset means the default applies, while zero is kept as a real value. The larger of
// the two wins: with a default of 0.01, offsets of -1 and 0.02 give 0.02.
float PhysicsWorldImpl::ContactThreshold(const ColliderState& a, const ColliderState& b) const {
    float offsetA = a.collider->contactOffset_;
    float offsetB = b.collider->contactOffset_;
    return std::max(offsetA >= 0.0f ? offsetA : defaultContactOffset,
                    offsetB >= 0.0f ? offsetB : defaultContactOffset);
}

// True if the collider's own object or, failing that, its body's object has a component that may
// react. The cached answer is used only while DeliverEvents runs; at other times it is worked out
// afresh.
bool PhysicsWorldImpl::Listens(ColliderState& state) {
    // Measured once per step: the components of an object rarely change within one.
    if (cacheListeners_ && state.listenStep == stepCount_) {
        return state.listens;
    }
    GameObject* object = state.collider->gameObject();
    bool listens = ObjectListens(object);
    if (!listens && state.owner != nullptr) {
        GameObject* bodyObject = state.owner->rigidbody->gameObject();
        listens = bodyObject != object && ObjectListens(bodyObject);
    }
    state.listens = listens;
    state.listenStep = stepCount_;
    return listens;
}

void PhysicsWorldImpl::Deliver(const PairEvent& event, ColliderState& self, ColliderState& other,
                               bool selfFirst) {
    // A hook that destroys or disables either collider ends the delivery (their removed flags
    // are set at once), so the raw object pointers are never read after their objects go.
    GameObject* receivers[2] = {self.collider->gameObject(), nullptr};
    if (self.owner != nullptr) {
        GameObject* bodyObject = self.owner->rigidbody->gameObject();
        if (bodyObject != receivers[0]) {
            receivers[1] = bodyObject;
        }
    }
    if (!Listens(self)) {
        return;
    }
    Collider* otherCollider = other.collider;
    // One Collision reused for the outermost delivery; nested ones (a hook's exits) get their
    // own.
    Collision local;
    // A nested delivery writing to scratch_ would change the Collision that an outer hook is still
    // reading by reference.
    Collision& collision = dispatchDepth_ <= 1 ? scratch_ : local;
    // Trigger hooks receive just the other collider, so nothing is filled in for them.
    if (!event.pair.trigger) {
        collision.ClearContacts();
        collision.SetCollider(otherCollider);
        // Seen from self: moving at 2 along x towards a resting collider gives -2 along x, and the
        // other side gets +2.
        collision.SetRelativeVelocity(VelocityOf(other) - VelocityOf(self));
        Vector3 impulse;
        for (std::size_t r = event.begin; r < event.end; ++r) {
            const ContactRun& run = runs_[r];
            for (std::uint32_t i = run.begin; i < run.end; ++i) {
                const ContactData& data = contacts_[i];
                ContactPoint contact;
                contact.point = data.point;
                // The stored normal points towards the first collider, so it is turned for the
                // second; each receiver sees normals pointing towards itself.
                contact.normal = selfFirst ? data.normal : -data.normal;
                contact.thisCollider = self.collider;
                contact.otherCollider = otherCollider;
                contact.separation = data.separation;
                contact.impulse = data.impulse;
                // Summed as vectors: impulses 3 and 2 along the same normal add up to 5, while
                // those along opposite normals cancel.
                impulse += contact.normal * data.impulse;
                collision.AddContact(contact);
            }
        }
        collision.SetImpulse(impulse);
    }
    for (GameObject* object : receivers) {
        if (object == nullptr) {
            continue;
        }
        // Hooks may add or remove components, so the loop goes by index and reads the size again
        // each time; an iterator could be left dangling.
        for (std::size_t i = 0;; ++i) {
            // The removed flags are tested first because object may be read only while neither is
            // set.
            if (self.removed || other.removed || !object->activeInHierarchy() ||
                i >= object->components().size()) {
                break;
            }
            Component* component = object->components()[i].get();
            if (component == nullptr) {
                continue;
            }
            // A throwing receiver is logged; the other receivers still hear of the contact.
            try {
                DeliverTo(*component, event, otherCollider, collision);
            } catch (const std::exception& e) {
                Log::Exception(e.what());
            } catch (...) {
                Log::Exception("Unknown exception in a contact callback");
            }
        }
    }
}

// Picks the hook from the pair's trigger flag as recorded when the contacts were gathered, not
// from the colliders' present state, so an exit reaches the same hook family as its enter.
void PhysicsWorldImpl::DeliverTo(Component& component, const PairEvent& event,
                                 Collider* otherCollider, const Collision& collision) {
    if (event.pair.trigger) {
        switch (event.kind) {
        case EventKind::Enter:
            component.OnTriggerEnter(otherCollider);
            break;
        case EventKind::Stay:
            component.OnTriggerStay(otherCollider);
            break;
        case EventKind::Exit:
            component.OnTriggerExit(otherCollider);
            break;
        }
        return;
    }
    switch (event.kind) {
    case EventKind::Enter:
        component.OnCollisionEnter(collision);
        break;
    case EventKind::Stay:
        component.OnCollisionStay(collision);
        break;
    case EventKind::Exit:
        component.OnCollisionExit(collision);
        break;
    }
}

// Ends each pair that involves this collider, outside the normal step comparison. Deliver stops at
// once on a removed flag, so the exits reach hooks only if state is not yet flagged when this is
// called.
void PhysicsWorldImpl::DeliverExitsOf(ColliderState& state) {
    std::vector<PairState> gone;
    // The pairs leave pairs_ before any hook runs, so a nested call cannot send the same exit
    // twice. Erasing keeps the rest sorted, as MarkAnnounced and the next comparison need.
    std::erase_if(pairs_, [&](const PairState& pair) {
        if (pair.first == &state || pair.second == &state) {
            gone.push_back(pair);
            return true;
        }
        return false;
    });
    // A world being torn down tells no one: its objects are all going.
    if (gone.empty() || (World::TryCurrent() != nullptr && World::TryCurrent()->tearingDown())) {
        return;
    }
    ++dispatchDepth_;
    // A hook may destroy this very collider, so the handle is checked before each delivery.
    Ptr<Collider> alive(state.collider);
    for (const PairState& pair : gone) {
        ColliderState& other = pair.first == &state ? *pair.second : *pair.first;
        // What rested on this collider falls once it is gone.
        if (other.owner != nullptr && other.owner->built) {
            // Bullet does not wake a sleeping body when its support vanishes. This comes before
            // the announced test, so bodies in unannounced pairs wake too.
            other.owner->rb()->activate(true);
        }
        if (!pair.announced || other.removed || !alive) {
            continue;
        }
        PairEvent event{EventKind::Exit, pair, 0, 0};
        Deliver(event, *pair.first, *pair.second, true);
        if (alive && !other.removed) {
            Deliver(event, *pair.second, *pair.first, false);
        }
    }
    --dispatchDepth_;
    // Recycling waits until the outermost dispatch has finished and no step is running, since
    // pending events and callers up the stack may still point to removed states.
    if (dispatchDepth_ == 0 && !stepping_) {
        RecycleGraveyard();
    }
}

} // namespace engine::detail
