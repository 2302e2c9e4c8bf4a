/*
 * Gives the reflection system the names of the input enums. Each Reflect overload registers a
 * qualified type name and then pairs each listed enumerator with its text. The text is a separate
 * literal, so renaming an enumerator in code does not change it.
 */
#include "game/input/InputType.h"

namespace Game::Character::Input {

// Nineteen values are listed, as many as InputManager has slots, and the manager uses the enum
// value as the slot index.
void Reflect(engine::TypeBuilder<InputType>& type) {
    type.Name("Game.Character.Input.InputType")
        .Value("Pan", InputType::Pan)
        .Value("Zoom", InputType::Zoom)
        .Value("Rotate", InputType::Rotate)
        .Value("Move", InputType::Move)
        .Value("Reset", InputType::Reset)
        .Value("Aim", InputType::Aim)
        .Value("Fire", InputType::Fire)
        .Value("Crouch", InputType::Crouch)
        .Value("Walk", InputType::Walk)
        .Value("Sprint", InputType::Sprint)
        .Value("Jump", InputType::Jump)
        .Value("Die", InputType::Die)
        .Value("WaypointPos", InputType::WaypointPos)
        .Value("ShootRope", InputType::ShootRope)
        .Value("MeleeArm", InputType::MeleeArm)
        .Value("MeleeFoot", InputType::MeleeFoot)
        .Value("Fly", InputType::Fly)
        .Value("Action", InputType::Action)
        .Value("InputLast", InputType::InputLast);
}

// InputManager compares these values with each component's PresetType to choose the current
// preset.
void Reflect(engine::TypeBuilder<InputPreset>& type) {
    type.Name("Game.Character.Input.InputPreset")
        .Value("ThirdPerson", InputPreset::ThirdPerson)
        .Value("RTS", InputPreset::RTS)
        .Value("RPG", InputPreset::RPG)
        .Value("Orbit", InputPreset::Orbit)
        .Value("FPS", InputPreset::FPS)
        .Value("Custom", InputPreset::Custom);
}

// None is a real value here, but EnableInputGroup has no case for it and leaves the slots
// unchanged.
void Reflect(engine::TypeBuilder<InputGroup>& type) {
    type.Name("Game.Character.Input.InputGroup")
        .Value("CameraMove", InputGroup::CameraMove)
        .Value("Character", InputGroup::Character)
        .Value("All", InputGroup::All)
        .Value("None", InputGroup::None);
}

} // namespace Game::Character::Input
