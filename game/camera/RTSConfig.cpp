/*
 * Sets up the strategy camera's single mode, "Default", as a local table, hands it over, then
 * reads the file at the default path and finishes with the base class's loading. RTSCameraMode
 * looks these values up by the same key strings, so a key renamed here must be renamed there.
 */
#include "game/camera/RTSConfig.h"

namespace Game::Character::Config {

void RTSConfig::LoadDefault() {
    ParamMap modeDefault;
    AddRange(modeDefault, "FOV", 60.0f, 20.0f, 100.0f);
    AddRange(modeDefault, "Distance", 10.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "DistanceMin", 2.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "DistanceMax", 50.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "ZoomSpeed", 0.5f, 0.0f, 10.0f);
    AddBool(modeDefault, "EnableZoom", true);
    AddBool(modeDefault, "EnableRotation", true);
    AddRange(modeDefault, "DefaultAngleX", 45.0f, -180.0f, 180.0f);
    AddRange(modeDefault, "RotationSpeed", 8.0f, 0.0f, 10.0f);
    // Height of the ground plane; with FollowTargetY on, the target's own height is added to it.
    AddRange(modeDefault, "GroundOffset", 0.0f, -100.0f, 100.0f);
    AddRange(modeDefault, "AngleY", 50.0f, 0.0f, 85.0f);
    AddRange(modeDefault, "AngleZoomMin", 50.0f, 0.0f, 85.0f);
    AddBool(modeDefault, "FollowTargetY", true);
    AddBool(modeDefault, "DraggingMove", true);
    AddBool(modeDefault, "ScreenBorderMove", true);
    // Width in pixels of the strip along each screen edge that scrolls the view.
    AddRange(modeDefault, "ScreenBorderOffset", 10.0f, 1.0f, 500.0f);
    AddRange(modeDefault, "ScreenBorderSpeed", 1.0f, 0.0f, 10.0f);
    AddBool(modeDefault, "KeyMove", true);
    AddRange(modeDefault, "MoveSpeed", 1.0f, 0.0f, 10.0f);
    AddVector2(modeDefault, "MapCenter", engine::Vector2(0.0f, 0.0f));
    // Full extent, halved by the camera: 100 around a centre of 0 allows -50 to 50.
    AddVector2(modeDefault, "MapSize", engine::Vector2(100.0f, 100.0f));
    // How far past that extent the look-at point may go before it is stopped.
    AddRange(modeDefault, "SoftBorder", 5.0f, 0.0f, 20.0f);
    AddBool(modeDefault, "DisableHorizontal", false);
    AddBool(modeDefault, "DisableVertical", false);
    // Larger values let a released drag coast longer; 0 ends it.
    AddRange(modeDefault, "DragMomentum", 1.0f, 0.0f, 3.0f);
    AddBool(modeDefault, "Orthographic", false);
    AddRange(modeDefault, "OrthoMin", 1.0f, 0.0f, 100.0f);
    AddRange(modeDefault, "OrthoMax", 50.0f, 0.0f, 100.0f);
    SetModes({{"Default", std::move(modeDefault)}});
    Deserialize(DefaultConfigPath());
    Config::LoadDefault();
}

} // namespace Game::Character::Config
