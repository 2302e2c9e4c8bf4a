/*
 * Builds the built-in collision tables in code, lays the configuration document over them and then
 * starts the camera on the "Default" mode. The four modes come from one table function, so they
 * list the same keys in the same order and differ only in the head offset and its limit.
 */
#include "game/camera/CollisionConfig.h"

namespace Game::Character::Config {

namespace {

// "Shark" passes 0 with a limit of 1, the other modes 1.6 with a limit of 10.
Config::ParamMap Table(float headOffset, float headOffsetMax) {
    Config::ParamMap map;
    using Builder = Config;
    Builder::AddRange(map, "MinDistance", 0.5f, 0.0f, 10.0f);
    Builder::AddRange(map, "ReturnSpeed", 0.4f, 0.0f, 1.0f);
    Builder::AddRange(map, "ClipSpeed", 0.05f, 0.0f, 1.0f);
    Builder::AddString(map, "IgnoreCollisionTag", "Player");
    Builder::AddString(map, "TransparentCollisionTag", "CameraTransparent");
    Builder::AddRange(map, "TargetSphereRadius", 0.5f, 0.0f, 1.0f);
    Builder::AddRange(map, "RaycastTolerance", 0.5f, 0.0f, 1.0f);
    Builder::AddRange(map, "TargetClipSpeed", 0.1f, 0.0f, 1.0f);
    Builder::AddRange(map, "ReturnTargetSpeed", 0.1f, 0.0f, 1.0f);
    Builder::AddRange(map, "SphereCastRadius", 0.1f, 0.0f, 1.0f);
    Builder::AddRange(map, "SphereCastTolerance", 0.5f, 0.0f, 1.0f);
    Builder::AddSelection(map, "CollisionAlgorithm", 0, {"Simple", "Spherical", "Volumetric"});
    Builder::AddVector2(map, "ConeRadius", engine::Vector2(0.5f, 1.0f));
    Builder::AddRange(map, "ConeSegments", 3.0f, 3.0f, 10.0f);
    Builder::AddRange(map, "HeadOffset", headOffset, 0.0f, headOffsetMax);
    Builder::AddRange(map, "NearClipPlane", 0.01f, 0.0f, 1.0f);
    return map;
}

} // namespace

void CollisionConfig::LoadDefault() {
    SetModes({{"Default", Table(1.6f, 10.0f)},
              {"Transformer", Table(1.6f, 10.0f)},
              {"Shark", Table(0.0f, 1.0f)},
              {"TransformerBIG", Table(1.6f, 10.0f)}});
    // Must run between SetModes, which clears the tables, and the base LoadDefault, which copies
    // "Default" into the blended sets; in another order the document's values would be lost or
    // arrive late.
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
