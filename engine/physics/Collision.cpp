/*
 * Answers questions about the other side of a contact from the one stored collider pointer.
 * Results for body, transform and game object are derived on each call, so nothing here has to be
 * kept in step with the collider.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

Rigidbody* Collision::rigidbody() const {
    return collider_ != nullptr ? collider_->attachedRigidbody() : nullptr;
}

Transform* Collision::transform() const {
    if (collider_ == nullptr) {
        return nullptr;
    }
    Rigidbody* body = collider_->attachedRigidbody();
    // The body's transform wins, so a collider on a child object reports the object that carries
    // the body.
    return body != nullptr ? body->transform() : collider_->transform();
}

GameObject* Collision::gameObject() const {
    Transform* t = transform();
    return t != nullptr ? t->gameObject() : nullptr;
}

ContactPoint Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        throw std::out_of_range("Index out of bounds.");
    }
    return contacts_[static_cast<std::size_t>(index)];
}

int Collision::GetContacts(std::span<ContactPoint> contacts) const {
    // The smaller size bounds the copy; 3 contacts into a span of 2 copies 2.
    std::size_t count = std::min(contacts.size(), contacts_.size());
    std::copy_n(contacts_.begin(), count, contacts.begin());
    return static_cast<int>(count);
}

} // namespace engine
