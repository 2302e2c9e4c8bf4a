/*
 * Checks the boss's state graph from loading to running. The first tests load a graph from JSON,
 * whole or with one thing broken, and look at the joined states or the error text. The others
 * build small graphs by hand: states are added, transitions are joined through ports, and a
 * controller is then set up on a start state and stepped. Scripted decisions and counting actions
 * show what the machine asked and ran, and later fixtures add a body, health and a navigation mesh
 * for the decisions and actions that need them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graph/GraphJson.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/bosses/AIGraph.h"
#include "game/bosses/Action.h"
#include "game/bosses/BossMovment.h"
#include "game/bosses/Decision.h"
#include "game/bosses/EnemyStats.h"
#include "game/bosses/FullHealthDecision.h"
#include "game/bosses/HealthLowerThanDecision.h"
#include "game/bosses/LookDecision.h"
#include "game/bosses/OnHitDecision.h"
#include "game/bosses/PatrolAction.h"
#include "game/bosses/RangeDecision.h"
#include "game/bosses/ScanDecision.h"
#include "game/bosses/State.h"
#include "game/bosses/StateController.h"
#include "game/bosses/TimeOverStateDesition.h"
#include "game/characters/BossHitEntity.h"
#include "game/characters/HitEntityConfig.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Mission::Boss::Action;
using Game::Mission::Boss::BossHitEntity;
using Game::Mission::Boss::BossMovment;
using Game::Mission::Boss::Decision;
using Game::Mission::Boss::EnemyStats;
using Game::Mission::Boss::StateController;
using Game::Mission::Boss::AI::AIGraph;
using Game::Mission::Boss::AI::State;

// Patrol -(seen)-> Chase -(close)-> Attack -(done)-> Chase; the sight decision is written once
// and shared by Patrol and Chase (Chase loses the player when it fails).
constexpr const char* kGraph = R"({
  "nodes": [
    {"$type": "State", "$id": "1", "name": "Patrol",
     "actions": [{"$type": "PatrolAction"}],
     "ports": [
       {"name": "seen", "direction": "Output", "type": "State+Connection", "dynamic": true,
        "connections": [{"node": "Chase", "port": "enter"}]}],
     "transitions": [
       {"decision": {"$type": "LookDecision", "$id": "2", "LookMask": {"value": 8192}},
        "truePortName": "seen", "falsePortName": "notSeen"}]},
    {"$type": "State", "name": "Chase",
     "actions": [{"$type": "ChaseAction"}],
     "ports": [
       {"name": "close", "direction": "Output", "type": "State+Connection", "dynamic": true,
        "connections": [{"node": "Attack", "port": "enter"}]},
       {"name": "lost", "direction": "Output", "type": "State+Connection", "dynamic": true,
        "connections": [{"node": "Patrol", "port": "enter"}]}],
     "transitions": [
       {"decision": {"$type": "RangeDecision", "range": 5}, "truePortName": "close",
        "falsePortName": "far"},
       {"decision": {"$ref": "2"}, "truePortName": "still", "falsePortName": "lost"}]},
    {"$type": "State", "name": "Attack",
     "actions": [{"$type": "AttackAction", "indexWeapon": 1, "stopMove": true}],
     "ports": [
       {"name": "done", "direction": "Output", "type": "State+Connection", "dynamic": true,
        "connections": [{"node": "Chase", "port": "enter"}]}],
     "transitions": [
       {"decision": {"$type": "TimeOverStateDesition", "time": 3}, "truePortName": "done",
        "falsePortName": "busy"}]}
  ],
  "m_StartState": {"$ref": "1"}
})";

// Changes the first match only, so a pattern must be long enough to hit the intended place. A
// pattern that is not found fails the test here; otherwise an edit to the graph could leave a case
// unbroken without notice. The guard is needed because replace throws when given npos.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Yields null both for an unknown name and for a node that is not a State. The check reports and
// goes on, because ASSERT cannot be used in a function that returns a value.
State* Get(const AIGraph& graph, const char* name) {
    auto* state = dynamic_cast<State*>(graph.FindNode(name));
    EXPECT_NE(state, nullptr) << name;
    return state;
}

TEST(BossGraphTest, AThreeStateGraphLoadsWithItsTargetsAndASharedDecision) {
    const std::shared_ptr<AIGraph> graph = AIGraph::Load(kGraph);
    State* patrol = Get(*graph, "Patrol");
    State* chase = Get(*graph, "Chase");
    State* attack = Get(*graph, "Attack");
    // The start state is written as a reference to id 1 and compared by address, so it must be the
    // Patrol node itself and not a copy.
    EXPECT_EQ(graph->m_StartState.get(), patrol);
    ASSERT_EQ(patrol->transitions.size(), 1u);
    EXPECT_EQ(patrol->transitions[0].trueState, chase);
    EXPECT_EQ(patrol->transitions[0].falseState, nullptr) << "an unjoined port: stay";
    ASSERT_EQ(chase->transitions.size(), 2u);
    EXPECT_EQ(chase->transitions[0].trueState, attack);
    EXPECT_EQ(chase->transitions[1].falseState, patrol);
    EXPECT_EQ(attack->transitions[0].trueState, chase);
    // One sight decision for both states, with its mask.
    EXPECT_EQ(patrol->transitions[0].decision, chase->transitions[1].decision);
    auto* look =
        dynamic_cast<Game::Mission::Boss::LookDecision*>(patrol->transitions[0].decision.get());
    ASSERT_NE(look, nullptr);
    // 8192 in the text is 2 to the power 13, so the mask has just bit 13 set.
    EXPECT_EQ(look->LookMask.value, 1 << 13);
    auto* range =
        dynamic_cast<Game::Mission::Boss::RangeDecision*>(chase->transitions[0].decision.get());
    ASSERT_NE(range, nullptr);
    EXPECT_FLOAT_EQ(range->range, 5.0f);
    auto* timer = dynamic_cast<Game::Mission::Boss::TimeOverStateDesition*>(
        attack->transitions[0].decision.get());
    ASSERT_NE(timer, nullptr);
    EXPECT_FLOAT_EQ(timer->time, 3.0f);
    ASSERT_EQ(patrol->actions.size(), 1u);
    EXPECT_NE(dynamic_cast<Game::Mission::Boss::PatrolAction*>(patrol->actions[0].get()), nullptr);
    // A port answers the first state joined to it.
    EXPECT_EQ(patrol->GetValue(*patrol->GetPort("seen")).As<State>(), chase);
    // The text lists no port called notSeen, yet the port is there to be asked, declared from the
    // transition's falsePortName. Unjoined, it answers null.
    EXPECT_TRUE(patrol->GetValue(*patrol->GetPort("notSeen")).IsNull());
}

TEST(BossGraphTest, ABrokenGraphFailsToLoadNamingTheFault) {
    struct Case {
        std::string text;
        const char* named;
    };
    const std::string text = kGraph;
    // Each case damages one place in the working graph and gives a fragment that the error must
    // contain. In order: a port that does not exist, a missing node, an unknown type, a decision
    // where an action belongs, no start state, and a node that is not a State.
    const Case cases[] = {
        {Replace(text, R"({"node": "Attack", "port": "enter"})",
                 R"({"node": "Attack", "port": "entr"})"),
         "'entr'"},
        {Replace(text, R"({"node": "Patrol", "port": "enter"})",
                 R"({"node": "Patrl", "port": "enter"})"),
         "'Patrl'"},
        {Replace(text, R"({"$type": "ChaseAction"})", R"({"$type": "ChaseActon"})"),
         "'ChaseActon'"},
        {Replace(text, R"({"$type": "ChaseAction"})", R"({"$type": "RangeDecision"})"),
         "state 'Chase'"},
        {Replace(text, R"("m_StartState": {"$ref": "1"})", R"("m_StartState": null)"),
         "start state"},
        {Replace(text, R"("$type": "State", "name": "Attack")",
                 R"("$type": "AttackAction", "name": "Attack")"),
         "AttackAction"},
    };
    for (const Case& each : cases) {
        // Stays empty when loading succeeds, and an empty message contains none of the fragments,
        // so a broken graph that loads fails the check below. An exception of another type is not
        // caught and fails the test as well.
        std::string message;
        try {
            const std::shared_ptr<AIGraph> graph = AIGraph::Load(each.text);
        } catch (const engine::GraphLoadError& error) {
            message = error.what();
        }
        EXPECT_NE(message.find(each.named), std::string::npos)
            << each.named << ": '" << message << "'";
    }
}

// A decision that answers what the test says, and counts how often it was asked.
struct Fixed : Decision {
    explicit Fixed(bool answer) : answer(answer) {}
    bool Decide(StateController&) override {
        ++asked;
        return answer;
    }
    // May be changed while the machine runs: the test keeps its own shared pointer to the decision
    // that the transition holds.
    bool answer;
    int asked = 0;
};

struct Counting : Action {
    // Shows whether the machine ran the actions of the state that holds this, and how many times.
    void Act(StateController&) override { ++acted; }
    int acted = 0;
};

class BossMachineTest : public testing_support::SceneFixture {
protected:
    // With the default settings a Step is 1/30 s, on which the timer checks rely: three steps make
    // 0.1 s. A derived fixture can pass another frame time.
    explicit BossMachineTest(engine::WorldSettings settings = {})
        : SceneFixture(settings), graph(std::make_shared<AIGraph>()) {}

    // A state joined to `to` through the port `name`.
    State* AddState(const char* name) { return graph->AddNode<State>(name).get(); }
    // A null target leaves its port unjoined, which means that the outcome keeps the current
    // state. The two state fields start as null here, and the ports carry the targets.
    static void Transition(State* from, std::shared_ptr<Decision> decision, State* onTrue,
                           State* onFalse) {
        // The count before the append numbers the ports: the first transition uses true0 and
        // false0, the second true1 and false1. Without the number two transitions of one state
        // would share their ports.
        const std::string index = std::to_string(from->transitions.size());
        from->transitions.push_back(
            {std::move(decision), nullptr, "true" + index, nullptr, "false" + index});
        // Has to come after the append and before the joins, because it makes the ports named by
        // the transitions and the joins look them up by name.
        from->DeclarePorts();
        if (onTrue != nullptr) {
            from->GetOutputPort("true" + index)->Connect(*onTrue->GetInputPort("enter"));
        }
        if (onFalse != nullptr) {
            from->GetOutputPort("false" + index)->Connect(*onFalse->GetInputPort("enter"));
        }
    }

    StateController* Boss(State* start) {
        // The graph already owns the node, so the start state takes a share in that ownership. A
        // new shared_ptr made from the raw pointer would be a second, separate owner and would
        // delete the node twice.
        graph->m_StartState = std::static_pointer_cast<State>(start->shared_from_this());
        GameObject* boss = Create("Boss");
        auto* controller = boss->AddComponent<StateController>();
        controller->m_AiGragh = graph;
        controller->m_EnemyStats = std::make_shared<EnemyStats>();
        // The graph and the stats are assigned before this call, and the machine runs from the
        // next Step on. The empty list means no way points.
        controller->SetupAI(true, {});
        return controller;
    }

    std::shared_ptr<AIGraph> graph;
};

TEST_F(BossMachineTest, OnlyTheFirstTransitionThatPicksAStateSwitches) {
    State* a = AddState("A");
    State* b = AddState("B");
    State* c = AddState("C");
    auto later = std::make_shared<Fixed>(true);
    // Both transitions of A would switch, one to B and one to C, so their order alone decides. B
    // has no transitions, so the machine rests there.
    Transition(a, std::make_shared<Fixed>(true), b, nullptr);
    Transition(a, later, c, nullptr);
    StateController* boss = Boss(a);
    Step();
    EXPECT_EQ(boss->currentState(), b);
    EXPECT_EQ(later->asked, 0) << "the evaluation ended at the first switch";
}

TEST_F(BossMachineTest, AnUnjoinedOutcomeStaysAndLetsTheNextTransitionRun) {
    State* a = AddState("A");
    State* b = AddState("B");
    State* c = AddState("C");
    auto counting = std::make_shared<Counting>();
    a->actions.push_back(counting);
    Transition(a, std::make_shared<Fixed>(false), b, nullptr); // false: unjoined
    auto second = std::make_shared<Fixed>(false);
    // Neither outcome is joined, so this transition cannot switch, but it is still asked every
    // frame because the one before it picked no state.
    Transition(a, second, nullptr, nullptr);
    StateController* boss = Boss(a);
    Step(3);
    EXPECT_EQ(boss->currentState(), a);
    EXPECT_EQ(counting->acted, 3) << "the actions run every frame";
    EXPECT_EQ(second->asked, 3);
    EXPECT_NEAR(boss->stateTimeElapsed, 0.1f, 1e-4f);
    second->answer = true;
    // Set directly and not through a port, after the machine was set up; the next evaluation still
    // sees it.
    a->transitions[1].trueState = c;
    Step();
    EXPECT_EQ(boss->currentState(), c);
    // The timer reads 0 and not 1/30 s, so the frame that switches does not count towards the new
    // state.
    EXPECT_FLOAT_EQ(boss->stateTimeElapsed, 0.0f);
}

TEST_F(BossMachineTest, ATransitionToTheCurrentStateRestartsItsTimer) {
    State* a = AddState("A");
    auto again = std::make_shared<Fixed>(false);
    Transition(a, again, a, nullptr);
    StateController* boss = Boss(a);
    Step(6);
    EXPECT_NEAR(boss->stateTimeElapsed, 0.2f, 1e-4f);
    again->answer = true;
    // Without a restart the timer would now stand at seven frames, about 0.233 s. A reading of 0
    // shows that going to the same state is a full switch and is not skipped as no change.
    Step();
    EXPECT_EQ(boss->currentState(), a);
    EXPECT_FLOAT_EQ(boss->stateTimeElapsed, 0.0f);
}

TEST_F(BossMachineTest, WithoutSetupOrAStartStateTheMachineDoesNothing) {
    State* a = AddState("A");
    auto counting = std::make_shared<Counting>();
    a->actions.push_back(counting);
    GameObject* object = Create("Idle");
    auto* idle = object->AddComponent<StateController>();
    idle->m_AiGragh = graph;
    // The graph is assigned but SetupAI has not been called, and that alone keeps the machine
    // idle.
    Step(2);
    EXPECT_EQ(counting->acted, 0);
    idle->SetupAI(true, {}); // the graph has no start state
    Step(2);
    EXPECT_EQ(counting->acted, 0);
    // Without a start state the current state stays null even after SetupAI, so code that reads it
    // must expect null.
    EXPECT_EQ(idle->currentState(), nullptr);
}

class QuarterSecondMachineTest : public BossMachineTest {
protected:
    // A quarter of a second is exact in binary, so twelve frames add up to exactly 3 s. With 1/30
    // s the rounding could land on either side of the limit.
    QuarterSecondMachineTest() : BossMachineTest(Frames(0.25f)) {}
};

TEST_F(QuarterSecondMachineTest, ThreeSecondsAreNotOverAtThreeButJustAfter) {
    State* a = AddState("A");
    State* b = AddState("B");
    auto timer = std::make_shared<Game::Mission::Boss::TimeOverStateDesition>();
    timer->time = 3.0f;
    Transition(a, timer, b, nullptr);
    StateController* boss = Boss(a);
    Step(12);
    EXPECT_FLOAT_EQ(boss->stateTimeElapsed, 3.0f);
    EXPECT_EQ(boss->currentState(), a) << "exactly 3 s is not over";
    // The two checks differ at the limit: the decision wants more than 3 s, while this one is
    // already true at exactly 3 s. One more frame makes 3.25 s, enough for both.
    EXPECT_TRUE(boss->CheckIfCountDownElapsed(3.0f));
    Step();
    EXPECT_EQ(boss->currentState(), b);
}

// A boss with a body: its movement (no agent: it turns, it does not walk) and its health.
class BossBodyTest : public BossMachineTest {
protected:
    // The machine is already set up when the movement and the health are added, but no frame runs
    // in between, so the first Step finds both. Call this before Hit, which uses the health stored
    // here.
    StateController* Body(State* start, const Vector3& at = Vector3::zero) {
        StateController* boss = Boss(start);
        GameObject* object = boss->gameObject();
        object->transform()->SetPosition(at);
        boss->m_Movment = object->AddComponent<BossMovment>();
        health = object->AddComponent<BossHitEntity>();
        boss->m_HitEntity = health;
        return boss;
    }
    // The place matters, because a hit stores the attacker's position as the one the boss turns
    // to.
    Game::Character::CharacterController::HitEntity* Attacker(const Vector3& at) {
        GameObject* object = Create("Attacker");
        object->transform()->SetPosition(at);
        return object->AddComponent<Game::Character::CharacterController::HitEntity>();
    }
    // The attacker may be null, for damage that nobody owns. The default of 10 serves tests where
    // only the fact of a hit counts.
    void Hit(Game::Character::CharacterController::HitEntity* attacker, float damage = 10.0f) {
        health->OnHit(Game::Character::CharacterController::DamageType::Bullet, attacker, damage,
                      Vector3::zero, Vector3::zero, 0.0f);
    }
    BossHitEntity* health = nullptr;
};

TEST_F(BossBodyTest, TheScanTurnsTowardsTheLastAttackerEveryFrameAndEndsAtFourSeconds) {
    State* scan = AddState("Scan");
    State* done = AddState("Done");
    Transition(scan, std::make_shared<Game::Mission::Boss::ScanDecision>(), done, nullptr);
    StateController* boss = Body(scan);
    boss->m_EnemyStats->searchingTurnSpeed = 0.3f; // radians a second: slow enough to watch
    Hit(Attacker(Vector3(10.0f, 0.0f, 0.0f)));
    const Vector3 chaser = health->m_ChaserPosition;
    EXPECT_EQ(chaser, Vector3(10.0f, 0.0f, 0.0f));

    float last = Vector3::Angle(boss->transform()->forward(), Vector3::right);
    EXPECT_NEAR(last, 90.0f, 0.01f);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        const float angle = Vector3::Angle(boss->transform()->forward(), Vector3::right);
        // 0.3 radians a second over 1/30 s is 0.01 radians, about 0.573 degrees. Thirty frames
        // turn only some 17 of the 90 degrees, so the boss does not arrive and each frame must
        // show the full step.
        EXPECT_NEAR(last - angle, 0.3f / 30.0f * engine::Mathf::Rad2Deg, 0.01f) << frame;
        last = angle;
    }
    // The loop has used up about 1 s. Holding back 0.01 s, less than one frame, ends this run
    // while the boss still scans and leaves it to the single Step to cross the limit.
    RunFor(4.0f - boss->stateTimeElapsed - 0.01f);
    EXPECT_EQ(boss->currentState(), scan);
    Step();
    EXPECT_EQ(boss->currentState(), done) << "searched for 4 s";
}

TEST_F(BossBodyTest, AHitKeepsTheBossAlertForThreeTenthsOfASecondOnlyFromAnAttacker) {
    State* a = AddState("A");
    StateController* boss = Body(a);
    // Asked directly and not through a transition, so the boss stays in its one state and only the
    // answer is tested.
    Game::Mission::Boss::OnHitDecision onHit;
    Step();
    EXPECT_FALSE(onHit.Decide(*boss)) << "never hit";
    Hit(Attacker(Vector3(3.0f, 0.0f, 4.0f)));
    const Vector3 chaser = health->m_ChaserPosition;
    const float hitTime = health->m_LastHitTime;
    RunFor(0.25f);
    EXPECT_TRUE(onHit.Decide(*boss));
    // Takes the time since the hit from 0.25 to 0.35 s, past the 0.3 s for which a hit counts.
    RunFor(0.1f);
    EXPECT_FALSE(onHit.Decide(*boss));
    // A blast without an owner hurts but leaves both alone.
    const float before = health->Health->Current;
    // Only a hit with an attacker renews the alert. Here the health drops, but the stored position
    // and time stay, so the boss keeps facing the last known attacker and does not become alert
    // again.
    Hit(nullptr);
    EXPECT_LT(health->Health->Current, before);
    EXPECT_EQ(health->m_ChaserPosition, chaser);
    EXPECT_FLOAT_EQ(health->m_LastHitTime, hitTime);
    EXPECT_FALSE(onHit.Decide(*boss));
}

TEST_F(BossBodyTest, HealthDecisionsReadTheShareOfTheBossesHealth) {
    State* a = AddState("A");
    StateController* boss = Body(a);
    Game::Mission::Boss::HitEntityConfig config;
    config.m_BaseHp = 1000.0f;
    // Fills the health to 1000, so the 600 taken later leaves 400, a share of 0.4.
    health->Setup(config);
    Game::Mission::Boss::FullHealthDecision damaged;
    // Keeps its default limit of 0.5; full health is a share of 1 and so is not lower.
    Game::Mission::Boss::HealthLowerThanDecision lower;
    EXPECT_FALSE(damaged.Decide(*boss)) << "true only once damaged";
    EXPECT_FALSE(lower.Decide(*boss));
    Hit(nullptr, 600.0f);
    EXPECT_FLOAT_EQ(health->GetHpStatus(), 0.4f);
    EXPECT_TRUE(damaged.Decide(*boss));
    EXPECT_TRUE(lower.Decide(*boss)) << "0.4 is below 0.5";
}

// On a navigation mesh the boss walks its three points in turn and goes on from the last to
// the first; with no points it stands and says why.
TEST_F(BossBodyTest, ThePatrolWalksThePointsAndWrapsFromTheLastToTheFirst) {
    GameObject* ground = Create("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->SetSize(Vector3(40, 1, 40));
    // The mesh is built from what stands there, so the box and its place come first. Centred at y
    // = -0.5 and 1 m high, the box has its top at y = 0, the height of the boss and of the points.
    ground->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();
    State* patrol = AddState("Patrol");
    patrol->actions.push_back(std::make_shared<Game::Mission::Boss::PatrolAction>());
    StateController* boss = Body(patrol);
    // Added once the mesh is built, so that the agent has ground to walk on from its first frame.
    auto* agent = boss->gameObject()->AddComponent<engine::NavMeshAgent>();
    agent->SetSpeed(8.0f);
    agent->SetAcceleration(40.0f);
    agent->SetStoppingDistance(0.5f);
    boss->m_Movment->m_NavMeshAgent = agent;
    const std::vector<MissionPoint> points = {
        {Vector3(0, 0, 6)}, {Vector3(6, 0, 6)}, {Vector3(6, 0, 0)}};
    // Replaces the empty list that Body's setup passed, before the first Step, so the patrol
    // begins with its points.
    boss->SetupAI(true, points);
    std::vector<int> visited = {boss->nextWayPoint};
    // 360 frames are 12 s, a limit for a boss that gets stuck. Until the fourth change it walks 6
    // + 6 + 6 m and then about 8.5 m diagonally back to the first point, some 3.3 s at 8 m/s plus
    // the time to speed up.
    for (int frame = 0; frame < 30 * 12 && visited.size() < 5; ++frame) {
        Step();
        // Only changes are noted, so the list gives the order of the targets and not the time
        // spent on each.
        if (boss->nextWayPoint != visited.back()) {
            visited.push_back(boss->nextWayPoint);
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));

    boss->SetupAI(true, {});
    // The walk ended on index 1. Going back to 0 fixes the number in the log message and lets the
    // last check see that the index does not move.
    boss->nextWayPoint = 0;
    Step();
    EXPECT_TRUE(log().Contains("PatrolAction: no way point 0 of 0"));
    EXPECT_EQ(boss->nextWayPoint, 0);
}

} // namespace
