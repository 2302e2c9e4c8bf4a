#include "game/characters/DriverStatus.h"

#include "engine/core/GameObject.h"
#include "game/characters/Player.h"

void DriverStatus::Init(engine::GameObject* originalDriverGO, bool Vulnerable) {
    Dead = false;
    InArmoredVehicle = !Vulnerable;
    OriginalDriver = originalDriverGO;
    IsPlayer = false;
    using Game::Character::CharacterController::Player;
    if (const Player* player =
            originalDriverGO != nullptr ? originalDriverGO->GetComponent<Player>() : nullptr) {
        Health->Setup(player->Health->Current, player->Health->Max);
        Defence = player->Defence;
        Faction = player->Faction;
        IsPlayer = true;
    }
}
