#pragma once

#include "engine/core/Ptr.h"
#include "engine/physics/RaycastHit.h"

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Collider;
struct Vector3;
} // namespace engine

namespace Game::Character::Config {
class CollisionConfig;
class Key;
} // namespace Game::Character::Config

namespace Game::Character::Collision {

// Orders hits by distance, nearest first.
struct RayHitComparer {
    bool operator()(const engine::RaycastHit& a, const engine::RaycastHit& b) const {
        return a.distance < b.distance;
    }
};

// Base of the camera's distance algorithms: each answers how far the camera may stand from
// the look-at point along -dir, within ["MinDistance", distance].
class ViewCollision {
public:
    enum class CollisionClass {
        Collision = 0,         // solid: blocks the camera
        Trigger = 1,           //
        Ignore = 2,            //
        IgnoreTransparent = 3, // does not block, is faded
    };

    explicit ViewCollision(Config::CollisionConfig* config = nullptr);
    virtual ~ViewCollision() = default;

    [[nodiscard]] virtual float Process(const engine::Vector3& cameraTarget,
                                        const engine::Vector3& dir, float distance) = 0;

    // First match wins: a trigger; an object with a working IgnoreCollision or the ignore
    // tag; an object with a TransparentCollision or the transparent tag; else solid.
    [[nodiscard]] static CollisionClass GetCollisionClass(const engine::Collider& collider,
                                                          std::string_view ignoreTag,
                                                          std::string_view transparentTag);
    // The same with the tags as numbers (GameObject::TagNumber).
    [[nodiscard]] static CollisionClass
    GetCollisionClassByNumber(const engine::Collider& collider, int ignoreTag, int transparentTag);
    // A tag the configuration names (or the fallback without one), as a number looked up
    // again only when its text changes.
    struct TagCache {
        std::string text;
        int number = 0;
        bool known = false;
    };
    [[nodiscard]] static int TagNumberOf(const std::string* text, const char* fallback,
                                         TagCache& cache);
    // Starts or keeps the fade of the collider's object.
    void UpdateTransparency(const engine::Collider& collider) const;

protected:
    // The current (blended) number; the fallback without a configuration.
    [[nodiscard]] float Float(const Config::Key& key, float fallback) const;
    [[nodiscard]] std::string Text(const char* key, const char* fallback) const;
    [[nodiscard]] CollisionClass Classify(const engine::Collider& collider) const;
    // From result = distance: the first solid hit gives its distance − tolerance + offset;
    // every see-through hit is faded, also those behind it. Sorted hits in.
    [[nodiscard]] float WalkHits(std::span<const engine::RaycastHit> hits, float distance,
                                 float tolerance, float offset = 0.0f) const;
    // Clamped to [min, distance] with the lower bound winning: a distance below min gives min.
    [[nodiscard]] static float ClampResult(float result, float min, float distance);

    engine::Ptr<Config::CollisionConfig> config;

private:
    mutable TagCache ignoreTag_;
    mutable TagCache transparentTag_;
};

} // namespace Game::Character::Collision
