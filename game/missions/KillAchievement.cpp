/*
 * Each kill event is filtered by the runtime types of victim and killer before it counts, and the
 * target is tested at once.
 */
#include "game/missions/KillAchievement.h"

#include "game/characters/Player.h"
#include "game/characters/VehicleStatus.h"

void KillAchievement::Init() {
    achiveParams = SaveLoadAchievmentStruct(false, 0, 100);
}

void KillAchievement::NpcKilledEvent(const engine::Vector3& /*position*/, Faction /*npcFaction*/,
                                     HitEntity* victim, HitEntity* killer) {
    // A null killer fails the cast, so deaths without a known killer are not counted.
    if (dynamic_cast<VehicleStatus*>(victim) != nullptr ||
        dynamic_cast<Game::Character::CharacterController::Player*>(killer) == nullptr) {
        return;
    }
    ++achiveParams.achiveCounter;
    if (achiveParams.achiveCounter >= achiveParams.achiveTarget) {
        AchievComplite();
    }
}
