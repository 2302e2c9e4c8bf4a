/*
 * Turns the static colliders of the physics world into build sources for the navigation mesh
 * baker. CollectSources walks the shapes on the wanted layers, asks AreaFor for the area, drops
 * the excluded ones and describes the rest as boxes, spheres, capsules or meshes with a transform.
 * Modifier volumes of the current world follow at the end. Results are appended, so what the
 * caller's vector already holds stays in it.
 */
#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshModifierVolume.h"
#include "engine/physics/Collider.h"
#include "engine/physics/StaticGeometry.h"
#include "engine/scene/World.h"

#include <map>

// The baker's view of the physics world lives apart from the baking itself, so the baker
// stays usable (and testable) on sources made by hand.

namespace engine {

namespace {

// The area a modifier gives the collider's object; -1 when a modifier leaves it out.
int AreaFor(const Collider* collider, int defaultArea) {
    if (!collider || !collider->gameObject()) {
        return defaultArea;
    }
    // The walk goes from the object up to its root, and the nearest modifier that applies decides.
    // A disabled one, or a parent's that does not apply to children, is passed over and the search
    // goes on upwards.
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        const auto* modifier = t->gameObject()->GetComponent<NavMeshModifier>();
        if (!modifier || !modifier->isActiveAndEnabled() ||
            (t != collider->transform() && !modifier->applyToChildren)) {
            continue;
        }
        if (modifier->ignoreFromBuild) {
            return -1;
        }
        // A modifier without an area override still ends the walk, so a parent's area does not
        // reach past it.
        return modifier->overrideArea ? modifier->area : defaultArea;
    }
    return defaultArea;
}

// Capsule sources stand along y: 0 turns that axis to x, 2 turns it to z, and other values leave
// it upright.
Quaternion AxisRotation(int direction) {
    if (direction == 0) {
        return Quaternion::FromToRotation(Vector3::up, Vector3::right);
    }
    if (direction == 2) {
        return Quaternion::FromToRotation(Vector3::up, Vector3::forward);
    }
    return Quaternion::identity;
}

} // namespace

void NavMeshBuilder::CollectSources(int includedLayerMask, int defaultArea,
                                    std::vector<NavMeshBuildSource>& results) {
    std::map<const std::vector<Vector3>*, std::shared_ptr<const NavMeshBuildMesh>> meshes;
    for (const StaticColliderShape& shape : CollectStaticShapes(includedLayerMask)) {
        const int area = AreaFor(shape.collider, defaultArea);
        if (area < 0) {
            continue;
        }
        NavMeshBuildSource source;
        source.area = area;
        // The centre is an offset in the collider's own space, so it has to be applied before the
        // local-to-world matrix.
        const Matrix4x4 placed = shape.localToWorld * Matrix4x4::Translate(shape.center);
        switch (shape.type) {
        case ColliderShapeType::Box:
            source.shape = NavMeshBuildSourceShape::Box;
            source.transform = placed;
            source.size = shape.size;
            break;
        case ColliderShapeType::Sphere:
            source.shape = NavMeshBuildSourceShape::Sphere;
            source.transform = placed;
            source.size = Vector3::one * (shape.radius * 2.0f);
            break;
        case ColliderShapeType::Capsule:
            source.shape = NavMeshBuildSourceShape::Capsule;
            source.transform = placed * Matrix4x4::Rotate(AxisRotation(shape.direction));
            // A radius of 0.5 and a height of 2 give {1, 2, 1}.
            source.size = {shape.radius * 2.0f, shape.height, shape.radius * 2.0f};
            break;
        case ColliderShapeType::Mesh: {
            if (!shape.vertices || !shape.triangles) {
                // This continues the outer loop, so a mesh shape without geometry adds no source.
                continue;
            }
            // Shapes that point to the same vertex list share one copy, made when the list is
            // first met.
            auto& mesh = meshes[shape.vertices];
            if (!mesh) {
                auto copy = std::make_shared<NavMeshBuildMesh>();
                copy->vertices = *shape.vertices;
                copy->triangles = *shape.triangles;
                mesh = std::move(copy);
            }
            source.shape = NavMeshBuildSourceShape::Mesh;
            source.transform = shape.localToWorld;
            source.sourceObject = mesh;
            break;
        }
        }
        results.push_back(std::move(source));
    }
    // Volumes are taken whatever the layer mask says, and are skipped when no world is running.
    if (World* world = World::TryCurrent()) {
        for (const NavMeshModifierVolume* volume :
             world->FindObjectsOfType<NavMeshModifierVolume>()) {
            NavMeshBuildSource source;
            source.shape = NavMeshBuildSourceShape::ModifierBox;
            source.transform =
                volume->transform()->localToWorldMatrix() * Matrix4x4::Translate(volume->center);
            source.size = volume->size;
            source.area = volume->area;
            results.push_back(std::move(source));
        }
    }
}

} // namespace engine
