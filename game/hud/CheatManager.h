#pragma once

#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ptr.h"

namespace engine {
class GameObject;
}
namespace Game::Character::CharacterController {
class Player;
}
class MiniMap;

namespace Game::Character::Cheats {

// The cheat panel of development builds: experience, immortality, stamina, money, gems, the
// marked quest's next task and a jump to the map's user mark. Hidden in a release build.
class CheatManager : public engine::Component {
public:
    // The ray of Teleport starts this high above the user mark.
    static constexpr float TeleportRayHeight = 1000.0f;

    static void RegisterMethods(engine::MethodTable& table);

    void Awake() override;
    void Start() override;

    void AddExperience();
    void AddHealth();
    void ResetStamina();
    void AddMoney();
    void AddGems();
    void GetWeapon();
    void CompleteTask();
    // The player stands where a ray straight down from above the user mark first hits; with
    // nothing below the mark (or no mark) he stays where he is.
    void Teleport();

    engine::Ptr<engine::GameObject> cheatPanel;
    int expForAdd = 1000000;
    // Kept with the others; the health button makes the player immortal instead.
    int healthForAdd = 1000000;
    int moneyForAdd = 1000000;
    int GemsForAdd = 10000;
    engine::Ptr<CharacterController::Player> player;
    engine::Ptr<::MiniMap> miniMap;

private:
    // The player body in use now (the model can be switched after start).
    [[nodiscard]] CharacterController::Player* CurrentPlayer();
};

} // namespace Game::Character::Cheats
