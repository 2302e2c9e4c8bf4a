// GameObject::CreatePrimitive: the object model declares it, this module defines it, being the
// one that sees both the render components and the colliders.

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Builds a ready-made object: a mesh and the default material for drawing, then a collider picked
// by type. Plane and Quad reuse the drawn mesh for collision, while the other types get a simple
// shape with fixed sizes.
GameObject* GameObject::CreatePrimitive(PrimitiveType type) {
    GameObject* object = Create(ToString(type));
    const std::shared_ptr<Mesh>& mesh = Mesh::GetPrimitive(type);
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::GetDefaultMaterial());
    switch (type) {
    case PrimitiveType::Sphere:
        object->AddComponent<SphereCollider>()->SetRadius(0.5f);
        break;
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: {
        // A cylinder shares the capsule's collider, so things meet rounded ends where the drawn
        // mesh has flat ones. Radius and height are set here, so resizing the primitive mesh means
        // changing them too.
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.0f);
        capsule->SetDirection(1);
        break;
    }
    case PrimitiveType::Cube:
        object->AddComponent<BoxCollider>()->SetSize(Vector3::one);
        break;
    case PrimitiveType::Plane:
    case PrimitiveType::Quad:
        object->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
        break;
    }
    return object;
}

} // namespace engine
