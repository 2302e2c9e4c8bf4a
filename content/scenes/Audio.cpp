#include "content/scenes/Audio.h"

#include "engine/audio/AudioClip.h"

#include <map>

namespace content::audio {

namespace {

struct ClipInfo {
    const char* name;
    float seconds;
};

// Clips are shared: the same name is the same clip wherever it is used.
constexpr ClipInfo Clips[] = {
    {"MenuTheme1", 96.0f},
    {"MenuTheme2", 118.0f},
    {"MenuTheme3", 84.0f},
    {"TimeQuest", 32.0f},
    {"PrivacyAccept", 0.6f},
    // The panels' click and the level result.
    {"UIClick", 0.1f},
    {"LevelWin", 2.5f},
    {"LevelLose", 2.0f},
    {"Explosion1", 2.4f},
    {"Explosion2", 2.9f},
    {"Hit1", 0.3f},
    {"CarHit1", 0.8f},
    {"Klaxon1", 1.2f},
    {"NormalLanding1", 0.4f},
    {"HardLanding1", 0.7f},
    {"RopeShoot1", 0.5f},
    {"Transformation1", 1.6f},
    {"Achievement1", 1.5f},
    {"CollectionItem1", 0.9f},
    {"Fail1", 1.1f},
    {"QwestFailed1", 1.2f},
    // Pick-ups.
    {"PickupMoney1", 0.5f},
    {"PickupBullets1", 0.5f},
    {"PickupHealth1", 0.6f},
    {"PickupQuestItem1", 0.7f},
    {"PickupWeapon1", 0.8f},
    // Kicks and hard car hits.
    {"KickHumen1", 0.4f},
    {"KickCar1", 0.6f},
    {"KickObj1", 0.4f},
    {"CarHitHuman1", 0.7f},
    {"StrongCarHit1", 1.0f},
    {"CityAmbience", 45.0f},
    // The player's body: steps, splashes, the flight wind and the short-of-breath loop.
    {"Footstep1", 0.3f},
    {"Footstep2", 0.3f},
    {"Footstep3", 0.3f},
    {"Footstep4", 0.3f},
    {"Splash1", 0.8f},
    {"Splash2", 0.9f},
    {"FlyWind1", 4.0f},
    {"FlyWind2", 5.0f},
    {"LowStamina1", 2.0f},
    // The weapons: swings, shots, hits and reloads.
    {"PunchSwing1", 0.3f},
    {"PunchHit1", 0.3f},
    {"BladeSwing1", 0.4f},
    {"BladeHit1", 0.3f},
    {"BluntHit1", 0.4f},
    {"PistolShot1", 0.4f},
    {"RevolverShot1", 0.6f},
    {"SmgShot1", 0.2f},
    {"RifleShot1", 0.3f},
    {"ShotgunShot1", 0.8f},
    {"MgShot1", 0.2f},
    {"MinigunShot1", 0.15f},
    {"RocketLaunch1", 1.2f},
    {"GrenadeLaunch1", 0.7f},
    {"LaserShot1", 0.5f},
    {"RailgunShot1", 1.0f},
    {"BulletHit1", 0.2f},
    {"EnergyHit1", 0.3f},
    {"ReloadPistol1", 1.2f},
    {"ReloadRifle1", 2.0f},
    {"ReloadShotgun1", 2.5f},
    {"ReloadHeavy1", 4.0f},
    {"MissileLaunch1", 0.8f},
    // The car: an engine loop a gear, the gear shift and the brake squeal.
    {"CarEngine1", 2.0f},
    {"CarEngine2", 2.0f},
    {"CarEngine3", 2.0f},
    {"CarEngine4", 2.0f},
    {"CarEngine5", 2.0f},
    {"CarEngine6", 2.0f},
    {"CarGearShift1", 0.4f},
    {"CarBrake1", 1.5f},
    {"PoliceSiren1", 2.0f},
    // The tank's engine, the helicopter's rotor and the plane's jet, all loops.
    {"TankEngine1", 3.0f},
    {"HelicopterRotor1", 2.0f},
    {"PlaneEngine1", 3.0f},
    // The mechs: steps, idle hum, standing up and sitting down, the side and back turns.
    {"MechFootsteps1", 0.9f},
    {"MechIdle1", 1.5f},
    {"MechStandUp1", 2.0f},
    {"MechSitDown1", 2.0f},
    {"MechSideTurn1", 1.0f},
    {"MechBackTurn1", 2.0f},
    // The NPCs' voices.
    {"GreetMale1", 1.2f},
    {"GreetMale2", 1.5f},
    {"GreetFemale1", 1.1f},
    {"AlarmMale1", 1.0f},
    {"AlarmMale2", 1.3f},
    {"RunOutMale1", 1.5f},
    {"RunOutFemale1", 1.4f},
    {"GangAlarm1", 1.1f},
    {"GangAttack1", 0.9f},
    {"GangAttack2", 1.2f},
    {"PoliceGreet1", 1.3f},
    {"PoliceAlarm1", 1.4f},
    {"PoliceAttack1", 1.0f},
    {"BossTaunt1", 2.0f},
    {"BossAlarm1", 1.6f},
    {"BossSmashShot1", 0.8f},
    {"BossRocketShot1", 1.0f},
    {"BossRingShot1", 0.6f},
};

std::map<std::string, std::shared_ptr<engine::AudioClip>>& Loaded() {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> loaded;
    return loaded;
}

} // namespace

std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    auto& loaded = Loaded();
    if (auto found = loaded.find(name); found != loaded.end()) {
        return found->second;
    }
    for (const ClipInfo& info : Clips) {
        if (name == info.name) {
            auto clip = engine::AudioClip::FromLength(info.name, info.seconds);
            loaded.emplace(name, clip);
            return clip;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<engine::AudioClip>> MenuMusic() {
    return {Clip("MenuTheme1"), Clip("MenuTheme2"), Clip("MenuTheme3")};
}

std::shared_ptr<engine::AudioClip> TimeQuestLoop() {
    return Clip("TimeQuest");
}

} // namespace content::audio
