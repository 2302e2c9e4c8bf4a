/*
 * Builds the parameter tables of the third-person camera. ModeTable starts from common values and
 * changes field of view, follow strength and pitch limits by mode name; LoadDefault makes one
 * table per listed mode, hands them to SetModes, then reads the default path and finishes with the
 * base class.
 */
#include "game/camera/ThirdPersonConfig.h"

namespace Game::Character::Config {

Config::ParamMap ThirdPersonConfig::ModeTable(const std::string& mode, float distanceMax) {
    float fov = 60.0f;
    float followCoef = 1.0f;
    float yMax = 80.0f;
    float yMin = -80.0f;
    // A name matched by no branch, such as "Crouch", keeps field of view 60, follow strength 1 and
    // pitch limits of ±80.
    if (mode == "Aim" || mode == "MeleeAim") {
        fov = 40.0f;
        // A FollowCoef of 0 cancels the sideways turn that the camera's FollowStep adds while the
        // target moves.
        followCoef = 0.0f;
    } else if (mode == "WallClimb" || mode == "BigFoot" || mode == "MechSpider" ||
               mode == "SuperFly" || mode == "SuperFlySprint") {
        followCoef = 0.0f;
    } else if (mode == "Transformer" || mode == "SuperFlyNearWalls" || mode == "TransformerBig") {
        followCoef = 0.0f;
        yMax = 50.0f;
        yMin = -50.0f;
    }
    ParamMap map;
    AddRange(map, "FOV", fov, 20.0f, 100.0f);
    AddRange(map, "Distance", 2.0f, 0.0f, distanceMax);
    AddRange(map, "RotationSpeedX", 8.0f, 0.0f, 10.0f);
    AddRange(map, "RotationSpeedY", 5.0f, 0.0f, 10.0f);
    // Only the value differs by mode; the permitted range reaches 80 even where the mode starts at
    // 50.
    AddRange(map, "RotationYMax", yMax, 0.0f, 80.0f);
    AddRange(map, "RotationYMin", yMin, -80.0f, 0.0f);
    AddVector3(map, "TargetOffset", engine::Vector3::zero);
    AddRange(map, "FollowCoef", followCoef, 0.0f, 10.0f);
    AddRange(map, "Spring", 0.0f, 0.0f, 1.0f);
    AddRange(map, "DefaultYRotation", 0.0f, -80.0f, 80.0f);
    AddRange(map, "AutoYRotation", 0.0f, 0.0f, 1.0f);
    AddVector2(map, "DeadZone", engine::Vector2(0.0f, 0.0f));
    AddBool(map, "Orthographic", false);
    return map;
}

void ThirdPersonConfig::LoadDefault() {
    std::vector<std::pair<std::string, ParamMap>> modes;
    for (const char* mode :
         {"Default", "Crouch", "Aim", "Sprint", "Ragdoll", "MeleeAim", "WallClimb", "BigFoot",
          "MechSpider", "Transformer", "SuperFly", "SuperFlySprint", "SuperFlyNearWalls"}) {
        modes.emplace_back(mode, ModeTable(mode, 10.0f));
    }
    SetModes(std::move(modes));
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
