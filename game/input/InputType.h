#pragma once

#include "engine/core/Reflection.h"

namespace Game::Character::Input {

// The 19 input slots, by index.
enum class InputType {
    Pan = 0,
    Zoom = 1,
    Rotate = 2,
    Move = 3,
    Reset = 4,
    Aim = 5,
    Fire = 6,
    Crouch = 7,
    Walk = 8,
    Sprint = 9,
    Jump = 10,
    Die = 11,
    WaypointPos = 12,
    ShootRope = 13,
    MeleeArm = 14,
    MeleeFoot = 15,
    Fly = 16,
    Action = 17,
    InputLast = 18,
};
inline constexpr int InputCount = 19;

enum class InputPreset { ThirdPerson = 0, RTS = 1, RPG = 2, Orbit = 3, FPS = 4, Custom = 5 };

// The slots a group switch covers: CameraMove 0 to 5, Character 6 to 17, All every slot.
enum class InputGroup { CameraMove = 0, Character = 1, All = 2, None = 3 };

void Reflect(engine::TypeBuilder<InputType>& type);
void Reflect(engine::TypeBuilder<InputPreset>& type);
void Reflect(engine::TypeBuilder<InputGroup>& type);

} // namespace Game::Character::Input
