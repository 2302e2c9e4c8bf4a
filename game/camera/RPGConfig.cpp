/*
 * Builds the top-down camera's parameter tables in code, then reads the file at the default path,
 * and runs the base class's own loading last. The modes "Default" and "Interior" are filled key by
 * key in local maps and handed over together. Both hold the same keys with the same starting
 * values and ranges, so they start out alike and differ once one of them is edited or loaded with
 * other numbers.
 */
#include "game/camera/RPGConfig.h"

namespace Game::Character::Config {

void RPGConfig::LoadDefault() {
    ParamMap modeDefault;
    // The three numbers are the starting value, the lowest and the highest: the field of view
    // starts at 60 within 20 to 100.
    AddRange(modeDefault, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(modeDefault, "Distance", 10.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "DistanceMin", 2.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "DistanceMax", 50.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "ZoomSpeed", 0.5f, 0.0f, 10.0f);
    AddBool(modeDefault, "EnableZoom", true);
    AddRange(modeDefault, "DefaultAngleX", 45.0f, -180.0f, 180.0f);
    AddBool(modeDefault, "EnableRotation", true);
    AddRange(modeDefault, "RotationSpeed", 8.0f, 0.0f, 10.0f);
    AddRange(modeDefault, "AngleY", 50.0f, 0.0f, 85.0f);
    AddRange(modeDefault, "AngleZoomMin", 50.0f, 0.0f, 85.0f);
    AddVector3(modeDefault, "TargetOffset", engine::Vector3(0.0f, 0.0f, 0.0f));
    AddRange(modeDefault, "Spring", 0.0f, 0.0f, 1.0f);
    AddVector2(modeDefault, "DeadZone", engine::Vector2(0.0f, 0.0f));
    AddBool(modeDefault, "Orthographic", false);
    AddRange(modeDefault, "OrthoMin", 1.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "OrthoMax", 50.0f, 0.0f, 100.0f);
    // Nothing is shared with the table above: a key added or retuned there has to be repeated here
    // to hold indoors too.
    ParamMap modeInterior;
    AddRange(modeInterior, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(modeInterior, "Distance", 10.0f, 0.0f, 100.0f);
    AddRange(modeInterior, "DistanceMin", 2.0f, 0.0f, 100.0f);
    AddRange(modeInterior, "DistanceMax", 50.0f, 0.0f, 100.0f);
    AddRange(modeInterior, "ZoomSpeed", 0.5f, 0.0f, 10.0f);
    AddBool(modeInterior, "EnableZoom", true);
    AddRange(modeInterior, "DefaultAngleX", 45.0f, -180.0f, 180.0f);
    AddBool(modeInterior, "EnableRotation", true);
    AddRange(modeInterior, "RotationSpeed", 8.0f, 0.0f, 10.0f);
    AddRange(modeInterior, "AngleY", 50.0f, 0.0f, 85.0f);
    AddRange(modeInterior, "AngleZoomMin", 50.0f, 0.0f, 85.0f);
    AddVector3(modeInterior, "TargetOffset", engine::Vector3(0.0f, 0.0f, 0.0f));
    AddRange(modeInterior, "Spring", 0.0f, 0.0f, 1.0f);
    AddVector2(modeInterior, "DeadZone", engine::Vector2(0.0f, 0.0f));
    AddBool(modeInterior, "Orthographic", false);
    AddRange(modeInterior, "OrthoMin", 1.0f, 0.0f, 100.0f);
    AddRange(modeInterior, "OrthoMax", 50.0f, 0.0f, 100.0f);
    // The maps are moved from here, so neither local may be read afterwards.
    SetModes({{"Default", std::move(modeDefault)}, {"Interior", std::move(modeInterior)}});
    // Comes after SetModes, so both modes exist by the time the file is read.
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
