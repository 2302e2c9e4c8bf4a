#pragma once

#include "engine/math/Vector3.h"

#include <span>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the collider that receives the callback.
struct ContactPoint {
    Vector3 point;
    Vector3 normal; // out of the other collider, towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f; // negative while the two overlap
    float impulse = 0.0f;    // along the normal, this step
};

// A contact as the receiving side sees it: the other collider and body, the contact points,
// the step's total impulse pushing this side away, and the relative velocity
// (other minus this, before the step): a body that runs into another reports a relative
// velocity pointing from the other towards it, so dot(relativeVelocity, normal) is the
// positive impact speed.
class Collision {
public:
    Collision() = default;

    // The other side.
    [[nodiscard]] Collider* collider() const { return collider_; }
    [[nodiscard]] Rigidbody* rigidbody() const;
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] GameObject* gameObject() const;

    [[nodiscard]] const Vector3& relativeVelocity() const { return relativeVelocity_; }
    [[nodiscard]] const Vector3& impulse() const { return impulse_; }
    [[nodiscard]] int contactCount() const { return static_cast<int>(contacts_.size()); }
    [[nodiscard]] const std::vector<ContactPoint>& contacts() const { return contacts_; }
    [[nodiscard]] ContactPoint GetContact(int index) const;
    // Copies up to contacts.size() points; returns how many.
    int GetContacts(std::span<ContactPoint> contacts) const;

    // Filled by the physics module; tests build their own.
    void SetCollider(Collider* other) { collider_ = other; }
    void SetRelativeVelocity(const Vector3& value) { relativeVelocity_ = value; }
    void SetImpulse(const Vector3& value) { impulse_ = value; }
    void ClearContacts() { contacts_.clear(); }
    void AddContact(const ContactPoint& contact) { contacts_.push_back(contact); }

private:
    Collider* collider_ = nullptr;
    Vector3 relativeVelocity_;
    Vector3 impulse_;
    std::vector<ContactPoint> contacts_;
};

} // namespace engine
