/*
 * Turns a list of ray hits into the distance a camera may keep, as the common part of the
 * collision algorithms. A derived class casts the rays and hands the sorted hits to WalkHits,
 * which classifies the colliders, takes the distance from the first solid one and fades the
 * see-through ones; ClampResult then brings the answer into range. Tags come from the
 * configuration or from built-in defaults and are compared as numbers in that loop, with the
 * lookups cached in the object.
 */
#include "game/camera/ViewCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/camera/CollisionConfig.h"
#include "game/camera/IgnoreCollision.h"
#include "game/camera/TransparencyManager.h"
#include "game/camera/TransparentCollision.h"

namespace Game::Character::Collision {

namespace {

namespace keys {

const Config::Key IgnoreCollisionTag{"IgnoreCollisionTag"};
const Config::Key TransparentCollisionTag{"TransparentCollisionTag"};

} // namespace keys

// The tags as text or as numbers: CompareTag takes either.
template <class Tag>
ViewCollision::CollisionClass ClassOf(const engine::Collider& collider, Tag ignoreTag,
                                      Tag transparentTag) {
    using CollisionClass = ViewCollision::CollisionClass;
    // Triggers are settled before the component lookups, so tags and components on them count for
    // nothing.
    if (collider.isTrigger()) {
        return CollisionClass::Trigger;
    }
    const engine::GameObject* object = collider.gameObject();
    const auto* ignore = object->GetComponent<IgnoreCollision>();
    // A component that is not working for the current camera does not end the matter: the tag can
    // still make the object ignored.
    if ((ignore != nullptr && ignore->IsWorkingForCurrentCamera()) ||
        object->CompareTag(ignoreTag)) {
        return CollisionClass::Ignore;
    }
    if (object->GetComponent<TransparentCollision>() != nullptr ||
        object->CompareTag(transparentTag)) {
        return CollisionClass::IgnoreTransparent;
    }
    return CollisionClass::Collision;
}

} // namespace

ViewCollision::ViewCollision(Config::CollisionConfig* config) : config(config) {}

ViewCollision::CollisionClass ViewCollision::GetCollisionClass(const engine::Collider& collider,
                                                               std::string_view ignoreTag,
                                                               std::string_view transparentTag) {
    return ClassOf(collider, ignoreTag, transparentTag);
}

ViewCollision::CollisionClass
ViewCollision::GetCollisionClassByNumber(const engine::Collider& collider, int ignoreTag,
                                         int transparentTag) {
    return ClassOf(collider, ignoreTag, transparentTag);
}

int ViewCollision::TagNumberOf(const std::string* text, const char* fallback, TagCache& cache) {
    const std::string_view tag = text != nullptr ? std::string_view(*text) : fallback;
    // The known flag forces the lookup on the first call, whatever the text.
    if (!cache.known || cache.text != tag) {
        cache.text = tag;
        cache.number = engine::GameObject::TagNumber(tag);
        cache.known = true;
    }
    return cache.number;
}

void ViewCollision::UpdateTransparency(const engine::Collider& collider) const {
    TransparencyManager::Instance()->UpdateObject(collider.gameObject());
}

float ViewCollision::Float(const Config::Key& key, float fallback) const {
    // A value that is present but not a number also yields the fallback.
    return config && config->IsFloat(key) ? config->GetFloat(key) : fallback;
}

std::string ViewCollision::Text(const char* key, const char* fallback) const {
    const std::string* value = config ? config->GetString(key) : nullptr;
    return value != nullptr ? *value : std::string(fallback);
}

ViewCollision::CollisionClass ViewCollision::Classify(const engine::Collider& collider) const {
    // The temporary strings live until the call returns, which keeps the views passed on valid.
    return GetCollisionClass(collider, Text("IgnoreCollisionTag", "Player"),
                             Text("TransparentCollisionTag", "CameraTransparent"));
}

float ViewCollision::WalkHits(std::span<const engine::RaycastHit> hits, float distance,
                              float tolerance, float offset) const {
    const int ignoreTag = TagNumberOf(
        config ? config->GetString(keys::IgnoreCollisionTag) : nullptr, "Player", ignoreTag_);
    const int transparentTag =
        TagNumberOf(config ? config->GetString(keys::TransparentCollisionTag) : nullptr,
                    "CameraTransparent", transparentTag_);
    float result = distance;
    bool blocked = false;
    for (const engine::RaycastHit& hit : hits) {
        if (hit.collider == nullptr) {
            continue;
        }
        const CollisionClass kind =
            GetCollisionClassByNumber(*hit.collider, ignoreTag, transparentTag);
        if (kind == CollisionClass::Collision && !blocked) {
            // A hit at 4 with tolerance 0.5 and offset -0.5 gives 3; one at 0.6 gives -0.4, so the
            // result still has to go through ClampResult.
            result = hit.distance - tolerance + offset;
            blocked = true;
        } else if (kind == CollisionClass::IgnoreTransparent) {
            UpdateTransparency(*hit.collider);
        }
    }
    return result;
}

// std::clamp would not do here, since it requires min not to exceed distance: with min 0.5 and
// distance 0.3 the answer is 0.5.
float ViewCollision::ClampResult(float result, float min, float distance) {
    if (result < min) {
        return min;
    }
    return result > distance ? distance : result;
}

} // namespace Game::Character::Collision
