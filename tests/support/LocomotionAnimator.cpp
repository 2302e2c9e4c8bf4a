/*
 * Produces the text of an animator controller from a table of parameter names and types and a
 * fixed block of clips and states. Each table row becomes one JSON object, and the joined list is
 * set between two raw string pieces. Nothing is parsed here, so a slip in the text shows only when
 * an animator loads it. No state has a transition, so within this graph only Turn and Forward have
 * an effect, through the blend.
 */
#include "tests/support/LocomotionAnimator.h"

namespace testing_support {

namespace {

// Every parameter the controller writes, so the animator has nothing to warn about.
constexpr const char* kParameters[][2] = {{"Forward", "Float"},
                                          {"Turn", "Float"},
                                          {"Crouch", "Bool"},
                                          {"OnGround", "Bool"},
                                          {"Jump", "Float"},
                                          {"JumpLeg", "Float"},
                                          {"Strafe", "Bool"},
                                          {"StrafeDir", "Float"},
                                          {"Sprint", "Bool"},
                                          {"Reset", "Trigger"},
                                          {"Die", "Trigger"},
                                          {"IsMoving", "Bool"},
                                          {"IsOnWater", "Bool"},
                                          {"IsFlying", "Bool"},
                                          {"UseSuperheroLandings", "Bool"},
                                          {"DoMelee", "Bool"},
                                          {"DoSmash", "Bool"},
                                          {"Melee", "Int"},
                                          {"MeleeWeaponType", "Int"},
                                          {"MeleeWeaponAttackSpeed", "Float"},
                                          {"RangedWeaponType", "Int"},
                                          {"RangedWeaponShoot", "Bool"},
                                          {"RangedWeaponRecharge", "Bool"},
                                          {"NearWall", "Bool"},
                                          {"Gliding", "Bool"},
                                          {"Flying", "Bool"},
                                          {"ShootRopeFly", "Trigger"},
                                          {"ShootRopeDrag", "Trigger"},
                                          {"RopeFail", "Trigger"}};

} // namespace

std::string LocomotionControllerJson() {
    std::string parameters;
    for (const auto& p : kParameters) {
        // The comma goes in front of every row but the first, recognised by the still empty
        // string, because JSON allows none after the last element. The first row gives {"name":
        // "Forward", "type": "Float"}. Names are inserted without escaping, so a row must not
        // contain quotes or backslashes. The std::string wrapper is needed because two plain
        // character pointers cannot be added.
        parameters += std::string(parameters.empty() ? "" : ",") + R"({"name": ")" + p[0] +
                      R"(", "type": ")" + p[1] + R"("})";
    }
    // Clips and states are tied together by name, so renaming one means changing its "motion" or
    // "defaultState" too. All four blend children sit at Turn 0, so turning brings in no clip of
    // its own. Forward is not proportional to speed: going from 0.4 to 0.8 raises it from 1.5 to
    // 4. "Other" reuses Idle and so has no root motion.
    return R"({"name": "Body", "parameters": [)" + parameters + R"(],
      "clips": [
        {"name": "Idle", "length": 1, "loop": true, "rootMotion": {"velocity": [0, 0, 0]}},
        {"name": "Walk", "length": 1, "loop": true, "rootMotion": {"velocity": [0, 0, 1.5]}},
        {"name": "Run", "length": 1, "loop": true, "rootMotion": {"velocity": [0, 0, 4]}},
        {"name": "Sprint", "length": 1, "loop": true, "rootMotion": {"velocity": [0, 0, 7]}}],
      "layers": [{"name": "Base Layer", "ikPass": true, "stateMachine": {
        "defaultState": "Grounded",
        "states": [
          {"name": "Grounded", "motion": {"blend": "Cartesian", "parameter": "Turn",
            "parameterY": "Forward", "children": [
              {"motion": "Idle", "position": [0, 0]}, {"motion": "Walk", "position": [0, 0.4]},
              {"motion": "Run", "position": [0, 0.8]},
              {"motion": "Sprint", "position": [0, 1]}]}},
          {"name": "Other", "motion": "Idle"}]}}]})";
}

} // namespace testing_support
