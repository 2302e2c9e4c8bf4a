/*
 * Gives the physics tests a shared base: a listener component that tallies contact and trigger
 * callbacks and keeps details of the latest one, and a fixture that builds simple objects and
 * advances physics on demand. A test creates its objects through the fixture, attaches the
 * listener where it wants to hear about contacts, calls Simulate, and then reads the counters or
 * the bodies. The fixture's constructor turns automatic simulation off, so a test that wants the
 * world's own stepping to drive physics has to turn it on again itself.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace physics_test {

// Counts what the physics module tells the object it sits on.
class ContactLog : public engine::Component {
public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    int triggerEnters = 0;
    int triggerStays = 0;
    int triggerExits = 0;
    engine::Vector3 normal;
    engine::Vector3 relativeVelocity;
    engine::Vector3 impulse;
    engine::Collider* other = nullptr;
    engine::Collider* thisCollider = nullptr;

    void OnCollisionEnter(const engine::Collision& collision) override {
        ++enters;
        Record(collision);
    }
    void OnCollisionStay(const engine::Collision& collision) override {
        ++stays;
        Record(collision);
    }
    // An exit updates only the count and the other collider. The normal, velocity and impulse keep
    // what the last enter or stay recorded.
    void OnCollisionExit(const engine::Collision& collision) override {
        ++exits;
        other = collision.collider();
    }
    void OnTriggerEnter(engine::Collider* collider) override {
        ++triggerEnters;
        other = collider;
    }
    void OnTriggerStay(engine::Collider* collider) override {
        ++triggerStays;
        other = collider;
    }
    void OnTriggerExit(engine::Collider* collider) override {
        ++triggerExits;
        other = collider;
    }

private:
    void Record(const engine::Collision& collision) {
        other = collision.collider();
        relativeVelocity = collision.relativeVelocity();
        impulse = collision.impulse();
        // The normal and own collider come from the first contact. When a collision carries no
        // contacts they keep their earlier values, although the fields above have already been
        // overwritten.
        if (collision.contactCount() > 0) {
            normal = collision.contacts()[0].normal;
            thisCollider = collision.contacts()[0].thisCollider;
        }
    }
};

// A world whose physics is stepped by hand, one fixed step at a time.
class PhysicsFixture : public testing_support::SceneFixture {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsFixture() { engine::Physics::SetAutoSimulation(false); }

    // Fifty steps make one second. With 0 the loop body is skipped and no step runs.
    void Simulate(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            engine::Physics::Simulate(kStep);
        }
    }

    // Adds a collider but no body, so the box stays static until a test adds a Rigidbody. The
    // default size puts its faces 0.5 from the given position.
    engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                            const engine::Vector3& size = engine::Vector3::one) {
        engine::GameObject* object = Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::BoxCollider>()->SetSize(size);
        return object;
    }

    engine::GameObject* Ball(const std::string& name, const engine::Vector3& position,
                             float radius = 0.5f, float mass = 1.0f) {
        engine::GameObject* object = Create(name);
        object->transform()->SetPosition(position);
        object->AddComponent<engine::SphereCollider>()->SetRadius(radius);
        object->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return object;
    }

    // A body with no collider and no gravity: only the forces on it move it.
    engine::Rigidbody* FreeBody(float mass) {
        engine::GameObject* object = Create("Body");
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->SetMass(mass);
        body->SetUseGravity(false);
        // Zeroed so that a spin given by a test keeps its value from step to step.
        body->SetAngularDrag(0.0f);
        return body;
    }
};

} // namespace physics_test
