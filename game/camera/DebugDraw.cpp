/*
 * Shows temporary coloured spheres from a fixed pool of slots. Sphere picks a slot, places its
 * marker and sets its timer; Update counts the timers down and hides expired markers, which makes
 * their slots reusable. Markers are created only when no hidden one is available, and are
 * deactivated rather than destroyed.
 */
#include "game/camera/DebugDraw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/camera/CameraInstance.h"

#include <algorithm>

namespace Game::Character::Utils {

engine::Ptr<DebugDraw> DebugDraw::instance;

DebugDraw* DebugDraw::Instance() {
    if (!instance) {
        instance = CameraInstance::CreateInstance<DebugDraw>("DebugDraw");
    }
    return instance.get();
}

void DebugDraw::Awake() {
    // Registering here lets Instance find a component that was not created through it.
    instance = this;
    debugRoot = gameObject();
    dbgObjects = {};
}

void DebugDraw::Sphere(const engine::Vector3& pos, float scale, const engine::Color& color,
                       int time) {
    DbgObject* slot = nullptr;
    // A hidden marker is preferred, since it already has its mesh and material.
    for (DbgObject& candidate : dbgObjects) {
        if (candidate.obj && !candidate.obj->activeSelf()) {
            slot = &candidate;
            break;
        }
    }
    if (slot == nullptr) {
        for (DbgObject& candidate : dbgObjects) {
            if (!candidate.obj) {
                slot = &candidate; // the last empty one
            }
        }
        if (slot != nullptr) {
            engine::GameObject* marker = engine::GameObject::Create("DebugSphere");
            // Parenting to debugRoot lets the Enabled switch act on all the markers together.
            marker->transform()->SetParent(debugRoot ? debugRoot->transform() : transform());
            marker->AddComponent<engine::MeshFilter>()->SetSharedMesh(
                engine::Mesh::GetPrimitive(engine::PrimitiveType::Sphere));
            // Each marker gets a material of its own, so setting the colour later does not
            // recolour the other spheres.
            marker->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(engine::Shader::Find("VertexLit")));
            slot->obj = marker;
        }
    }
    if (slot == nullptr) {
        // Reached only when every slot holds an active marker. Sorting puts the smallest timer
        // first: with 5, 2 and 9 the marker at 2 is taken over. The sort reorders the array, so
        // slot positions are not stable.
        std::stable_sort(dbgObjects.begin(), dbgObjects.end(),
                         [](const DbgObject& a, const DbgObject& b) { return a.timer < b.timer; });
        slot = &dbgObjects.front();
    }
    engine::GameObject* marker = slot->obj.get();
    marker->SetActive(true);
    marker->transform()->SetPosition(pos);
    marker->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    if (auto* renderer = marker->GetComponent<engine::MeshRenderer>()) {
        if (auto material = renderer->sharedMaterial()) {
            material->SetColor(color);
        }
    }
    slot->timer = time;
}

void DebugDraw::Update() {
    if (debugRoot && debugRoot->activeSelf() != Enabled) {
        debugRoot->SetActive(Enabled);
    }
    for (DbgObject& slot : dbgObjects) {
        if (slot.obj) {
            slot.timer -= 1;
            // Zero still counts as showing: a timer set to 2 goes 1, 0, -1 and hides on the third
            // Update.
            if (slot.timer < 0) {
                slot.obj->SetActive(false);
            }
        }
    }
}

} // namespace Game::Character::Utils
