/*
 * Drives navigation agents over a baked floor with a wall across the direct route, and checks what
 * they report and how they move their objects. A destination set on an agent is only a request:
 * the path is planned during the next Step, after which the agent steers, moves and turns. Most
 * tests therefore set a destination, step, and then read state. The rest cover agents whose object
 * is moved by something else, agents that leave or rejoin the mesh, and crowds, where agents
 * affect one another.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/scene/World.h"
#include "tests/engine/nav/NavTestScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

// Bakes the floor and the wall anew before each test. The wall stands at x = 0 and its ends are
// rounded at about z = 10.5 either way, so tests that want a straight walk across use z = 12 or
// beyond, and those that want a detour use z = 0.
class NavMeshAgentTest : public navtest::NavFixture {
protected:
    void SetUp() override { Bake({navtest::Floor(), navtest::Wall()}); }

    // The object is put in place before the component is added, because the agent joins the mesh
    // where its object stands at that moment.
    NavMeshAgent* Agent(const Vector3& position) {
        return At(position, "Agent")->AddComponent<NavMeshAgent>();
    }

    // Fixed steps until the agent is done or the time is up.
    void RunUntilArrived(NavMeshAgent& agent, float seconds) {
        // Running out of time is not reported, so callers have to check the arrival themselves.
        for (float t = 0.0f; t < seconds; t += world().settings().frameTime) {
            Step();
            // The pending check comes first because the distance says nothing useful until a path
            // is planned. The speed check keeps an agent that is still sliding through the goal
            // from counting as arrived.
            if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance() &&
                agent.velocity().magnitude() < 0.05f) {
                return;
            }
        }
    }
};

// One row of the arrival test. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct ArrivalCase {
    const char* name;
    float stoppingDistance;
    bool autoBraking;
};

class AgentArrivalTest : public NavMeshAgentTest,
                         public testing::WithParamInterface<ArrivalCase> {};

// Follows one walk from request to standstill: pending, planned, walking round the wall, and
// stopped at the right distance while facing the way it came in.
TEST_P(AgentArrivalTest, ArrivesWithinStoppingDistance) {
    const ArrivalCase& c = GetParam();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->SetStoppingDistance(c.stoppingDistance);
    agent->SetAutoBraking(c.autoBraking);
    const Vector3 target{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_TRUE(agent->pathPending());
    // Until the first path is planned the distance is infinite, so code that waits for a small
    // remaining distance cannot take a fresh request for an arrival.
    EXPECT_EQ(agent->remainingDistance(), engine::Mathf::Infinity);
    Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // Round the wall, so farther than the straight line.
    EXPECT_GT(agent->remainingDistance(), 20.0f);

    // Copied before walking, since the final direction is needed after the agent has used the path
    // up. A detour has at least a start, a corner at the wall and an end.
    const std::vector<Vector3> corners = agent->path().corners();
    ASSERT_GE(corners.size(), 3u);
    const Vector3 lastLeg = (corners.back() - corners[corners.size() - 2]).normalized();

    RunUntilArrived(*agent, 15.0f);
    const Vector3 position = agent->transform()->position();
    EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 0.05f);
    EXPECT_LE(Vector3::Distance(position, target), c.stoppingDistance + 0.1f);
    // With braking the agent must not halt early either: for a stopping distance of 2 it ends
    // between 1.9 and 2.1 m away. Without braking just the upper bound is checked, as the agent
    // may coast closer.
    if (c.autoBraking) {
        EXPECT_GE(Vector3::Distance(position, target), c.stoppingDistance - 0.1f);
    }
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(agent->destination().x, target.x, 0.1f);
    // Arriving does not clear the path; that takes ResetPath, a warp or disabling the agent.
    EXPECT_TRUE(agent->hasPath());
    // Its object turned to face the way it walked in.
    EXPECT_GT(Vector3::Dot(agent->transform()->rotation() * Vector3::forward, lastLeg), 0.9f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AgentArrivalTest,
                         testing::Values(ArrivalCase{"AtTheTarget", 0.0f, true},
                                         ArrivalCase{"StopsShort", 2.0f, true},
                                         ArrivalCase{"NoBraking", 1.0f, false}),
                         [](const testing::TestParamInfo<ArrivalCase>& info) {
                             return info.param.name;
                         });

// With both updates off the agent plans and steers but leaves the transform alone, so other code
// can move the object by the reported velocity.
TEST_F(NavMeshAgentTest, WithoutUpdatePositionTheObjectStaysButSteeringIsReported) {
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Step(10);
    EXPECT_EQ(agent->transform()->position(), Vector3(-5, 0, 0));
    EXPECT_EQ(agent->transform()->rotation(), engine::Quaternion::identity);
    const Vector3 steering = agent->steeringTarget();
    // Both ends of the wall are equally far from here, so either sign of z is a right answer.
    EXPECT_NEAR(std::fabs(steering.z), 10.5f, 0.6f); // the end of the wall
    const Vector3 toSteering = (steering - agent->nextPosition()).normalized();
    const Vector3 desired = agent->desiredVelocity();
    EXPECT_GT(desired.magnitude(), 1.0f);
    // Compares directions: a dot product above 0.9 means less than about 26 degrees apart.
    EXPECT_GT(Vector3::Dot(desired.normalized(), toSteering), 0.9f);

    // The body moves itself; the agent plans on from where the body is.
    agent->transform()->SetPosition({-5, 0, 8});
    Step();
    EXPECT_NEAR(agent->nextPosition().z, 8.0f, 0.3f);
    EXPECT_EQ(agent->transform()->position(), Vector3(-5, 0, 8));
}

// An agent far off the floor must fail softly: requests return false, an error is logged, and
// stepping leaves the object where it was.
TEST_F(NavMeshAgentTest, StartedOffTheMeshReportsItAndDoesNotCrash) {
    NavMeshAgent* agent = Agent({60, 0, 60});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "placed on a NavMesh"));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // With no path and none pending the distance is 0, not infinity, so a distance of 0 alone does
    // not prove an arrival.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    EXPECT_EQ(agent->velocity(), Vector3::zero);
    NavMeshPath path;
    EXPECT_FALSE(agent->CalculatePath({5, 0, 0}, path));
    Step(5);
    EXPECT_EQ(agent->transform()->position(), Vector3(60, 0, 60));
    // Moving the object onto the mesh puts the agent on it.
    agent->transform()->SetPosition({3, 0, 3});
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
}

// The given height of 0.4 is pulled down to the mesh surface. A point with no mesh near it is
// refused and the call returns false.
TEST_F(NavMeshAgentTest, WarpPlacesOnTheMeshAndDropsThePath) {
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Step();
    ASSERT_TRUE(agent->Warp({-8, 0.4f, 15}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform()->position().y, 0.0f, 0.2f);
    EXPECT_NEAR(agent->transform()->position().z, 15.0f, 0.1f);
    EXPECT_FALSE(agent->Warp({60, 0, 0}));
}

TEST_F(NavMeshAgentTest, TakesAPlannedPath) {
    NavMeshAgent* agent = Agent({-5, 0, 0});
    NavMeshPath path;
    // Planning into a separate path object leaves the agent without a path until SetPath hands it
    // over.
    ASSERT_TRUE(agent->CalculatePath({5, 0, 0}, path));
    EXPECT_FALSE(agent->hasPath());
    ASSERT_TRUE(agent->SetPath(path));
    // Unlike SetDestination, SetPath takes effect at once: nothing is pending and the distance can
    // be read without a Step.
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), navtest::PathLength(path.corners()), 0.2f);
    EXPECT_EQ(agent->path().corners().size(), path.corners().size());
    RunUntilArrived(*agent, 15.0f);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), {5, 0, 0}), 0.1f);

    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    // An empty path is refused and does not count as a way to clear the current one.
    EXPECT_FALSE(agent->SetPath(NavMeshPath{}));
}

// Stopping is a pause. The path is kept, so the walk goes on after SetIsStopped(false) without a
// new destination.
TEST_F(NavMeshAgentTest, StoppedAgentKeepsItsPathButStandsStill) {
    NavMeshAgent* agent = Agent({-5, 0, 12});
    ASSERT_TRUE(agent->SetDestination({5, 0, 12}));
    RunFor(0.5f);
    agent->SetIsStopped(true);
    // Time to brake: the position is taken only afterwards, so the slowing down does not count as
    // movement.
    RunFor(1.5f);
    const Vector3 stoppedAt = agent->transform()->position();
    RunFor(0.5f);
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), stoppedAt), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(agent->desiredVelocity().magnitude(), 0.01f);
    agent->SetIsStopped(false);
    RunFor(0.5f);
    EXPECT_GT(agent->transform()->position().x, stoppedAt.x + 0.5f);
}

TEST_F(NavMeshAgentTest, SamplePathPositionWalksAlongThePath) {
    NavMeshAgent* agent = Agent({-5, 0, 12});
    ASSERT_TRUE(agent->SetDestination({5, 0, 12}));
    // Plans the path; before this step there would be nothing to sample along.
    Step();
    engine::NavMeshHit hit;
    // False means the whole distance was covered without hitting an end: 4 m on from x = -5 is x =
    // -1. The tolerance takes in what the agent walked during the step.
    EXPECT_FALSE(agent->SamplePathPosition(NavMesh::AllAreas, 4.0f, hit));
    EXPECT_NEAR(hit.position.x, -1.0f, 0.1f);
    EXPECT_EQ(hit.mask, 1);
    // The path is about 10 m long, so a request for 50 m stops at its end and returns true.
    EXPECT_TRUE(agent->SamplePathPosition(NavMesh::AllAreas, 50.0f, hit));
    EXPECT_NEAR(hit.position.x, 5.0f, 0.1f);
    // An area mask of 0 allows no area, so the sample is blocked even though 4 m lies well within
    // the path.
    EXPECT_TRUE(agent->SamplePathPosition(0, 4.0f, hit));
}

// A copy takes over settings such as speed, but not the request in progress, and joins the mesh at
// its own position. The original must keep its request.
TEST_F(NavMeshAgentTest, CopiesTakeTheSettingsAndJoinOnTheirOwn) {
    NavMeshAgent* agent = Agent({-5, 0, 12});
    agent->SetSpeed(6.0f);
    agent->SetStoppingDistance(1.5f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 12}));
    GameObject* copy = world().Instantiate(*agent->gameObject(), Vector3{-5, 0, -15},
                                           engine::Quaternion::identity);
    auto* clone = copy->GetComponent<NavMeshAgent>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->speed(), 6.0f);
    EXPECT_EQ(clone->stoppingDistance(), 1.5f);
    EXPECT_TRUE(clone->isOnNavMesh());
    EXPECT_FALSE(clone->hasPath());
    EXPECT_NEAR(clone->nextPosition().z, -15.0f, 0.1f);
    EXPECT_TRUE(agent->pathPending() || agent->hasPath());
}

// Disabling takes the agent off the mesh and drops its path. Enabling puts it back at once,
// without a Step, but it needs a new destination to walk.
TEST_F(NavMeshAgentTest, DisabledAgentLeavesTheCrowd) {
    NavMeshAgent* agent = Agent({-5, 0, 12});
    ASSERT_TRUE(agent->SetDestination({5, 0, 12}));
    Step(3);
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    const Vector3 at = agent->transform()->position();
    Step(10);
    EXPECT_EQ(agent->transform()->position(), at);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
}

// The two walk head-on along the same line, so they can pass only by stepping aside. The closest
// distance is followed over the whole run, since the end positions would not show a collision
// midway.
TEST_F(NavMeshAgentTest, AgentsPassingEachOtherKeepApart) {
    NavMeshAgent* a = Agent({-6, 0, 14});
    NavMeshAgent* b = Agent({6, 0, 14});
    ASSERT_TRUE(a->SetDestination({6, 0, 14}));
    ASSERT_TRUE(b->SetDestination({-6, 0, 14}));
    float closest = 100.0f;
    for (int i = 0; i < 150; ++i) {
        Step();
        closest = std::min(closest, Vector3::Distance(a->nextPosition(), b->nextPosition()));
    }
    EXPECT_GT(closest, 0.8f);
    EXPECT_GT(a->nextPosition().x, 4.0f);
    EXPECT_LT(b->nextPosition().x, -4.0f);
}

// The same start must give the same result to the last bit, so x and z are compared as plain
// floats with no tolerance. Eight agents with crossing routes bring their avoidance of each other
// into the result.
TEST_F(NavMeshAgentTest, SameRunGivesTheSamePositions) {
    auto run = [&] {
        std::vector<GameObject*> objects;
        for (int i = 0; i < 8; ++i) {
            const float offset = static_cast<float>(i);
            NavMeshAgent* agent = Agent({-8.0f + offset, 0, 12.0f - offset});
            agent->SetDestination({8.0f - offset, 0, -12.0f + offset});
            objects.push_back(agent->gameObject());
        }
        Step(120);
        std::vector<Vector3> positions;
        for (GameObject* object : objects) {
            positions.push_back(object->transform()->position());
            // Removes the agents so that the second run starts with an empty crowd; leftovers
            // would push the new agents aside. Positions are read after the last step, so removing
            // one agent cannot change the next reading.
            engine::Object::DestroyImmediate(object);
        }
        return positions;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

// Every way round, half turns included: the agent ends up facing the way it walks.
TEST_F(NavMeshAgentTest, TurnsToFaceEachWayItWalks) {
    // The targets lie 4 m away, at x = -4 or further west, so the wall does not bend any of these
    // routes.
    const Vector3 start{-8, 0, -14};
    for (const Vector3& way : {Vector3::forward, Vector3::back, Vector3::right, Vector3::left,
                               Vector3(-0.6f, 0, -0.8f), Vector3(0.8f, 0, -0.6f)}) {
        NavMeshAgent* agent = Agent(start);
        // Starting with its back to the way it will walk forces a half turn, where the shortest
        // turn is ambiguous and the axis can degenerate.
        agent->transform()->SetRotation(engine::Quaternion::LookRotation(-way));
        ASSERT_TRUE(agent->SetDestination(start + way * 4.0f));
        Step(100);
        const engine::Quaternion facing = agent->transform()->rotation();
        // The directions are unit vectors, so the dot product is the cosine of the error: 0.999
        // allows about 2.6 degrees.
        EXPECT_GT(Vector3::Dot(facing * Vector3::forward, way), 0.999f) << way.x << " " << way.z;
        // Small turns repeated over many frames could let the rotation drift from unit length,
        // which would distort vectors turned by it.
        EXPECT_NEAR(engine::Quaternion::Dot(facing, facing), 1.0f, 1e-5f);
        // The next agent starts at the same point and would be pushed away by this one.
        engine::Object::DestroyImmediate(agent->gameObject());
    }
}

// A transform of another kind put on an object replaces its plain one.
class ReplacementTransform final : public engine::Transform {};

TEST_F(NavMeshAgentTest, AReplacedTransformIsTheOneTheAgentMoves) {
    NavMeshAgent* agent = Agent({-5, 0, -12});
    ASSERT_TRUE(agent->SetDestination({5, 0, -12}));
    Step(10);
    const Vector3 before = agent->transform()->position();
    EXPECT_GT(before.x, -5.0f);

    // Adding a transform replaces the old one while the agent is walking. An agent that held on to
    // the earlier pointer would move the wrong object, so the test reads through the new one from
    // here on.
    auto* fresh = agent->gameObject()->AddComponent<ReplacementTransform>();
    ASSERT_EQ(agent->transform(), fresh);
    Step(10);
    // The new transform carries the walk on from where the old one was.
    EXPECT_GT(fresh->position().x, before.x + 0.5f);
    EXPECT_NEAR(fresh->position().x, agent->nextPosition().x, 1e-4f);
    EXPECT_GT(Vector3::Dot(fresh->rotation() * Vector3::forward, Vector3::right), 0.9f);
}

TEST_F(NavMeshAgentTest, ManyAgentsGrowTheCrowd) {
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 300; ++i) {
        // Lays out 10 rows of 30, 1 m apart in x and 0.8 m in z: index 31 stands at x = -17, z =
        // 11.8. The rows run from z = 11 to 18.2, beyond the end of the wall.
        agents.push_back(Agent(
            {-18.0f + static_cast<float>(i % 30), 0, 11.0f + static_cast<float>(i / 30) * 0.8f}));
    }
    for (NavMeshAgent* agent : agents) {
        ASSERT_TRUE(agent->isOnNavMesh());
    }
    ASSERT_TRUE(agents.front()->SetDestination({15, 0, 15}));
    Step(5);
    EXPECT_TRUE(agents.front()->hasPath());
}

// Walks its object itself, as a body does: each fixed step it sets the same destination, reads
// the steering target at once and steps towards it.
class SelfSteering : public engine::Component {
public:
    // The steering target is read straight after the request, before any planning, so the entry
    // from the first step comes from an agent with no path yet.
    void FixedUpdate() override {
        NavMeshAgent* agent = gameObject()->GetComponent<NavMeshAgent>();
        agent->SetDestination(target);
        const Vector3 position = transform()->position();
        steering.push_back(agent->steeringTarget());
        Vector3 toSteering = steering.back() - position;
        // Leaves height out, so that a difference between body and mesh does not shorten the
        // horizontal step.
        toSteering.y = 0.0f;
        if (toSteering.magnitude() > 0.01f) {
            // At most 0.06 m a step, 3 m/s at 0.02 s, and never more than what is left, so the
            // body does not swing back and forth across the corner.
            const float step = std::min(toSteering.magnitude(), 3.0f * 0.02f);
            transform()->SetPosition(position + toSteering.normalized() * step);
        }
    }

    // Must be set before the first step, as each fixed step passes it to the agent.
    Vector3 target;
    // One entry for each fixed step, in order.
    std::vector<Vector3> steering;
};

TEST_F(NavMeshAgentTest, TheSameDestinationEveryStepKeepsThePath) {
    GameObject* body = At({-5, 0, 0}, "Body");
    NavMeshAgent* agent = body->AddComponent<NavMeshAgent>();
    agent->SetUpdatePosition(false);
    agent->SetUpdateRotation(false);
    SelfSteering* walker = body->AddComponent<SelfSteering>();
    walker->target = {5, 0, 0};
    // The detour of about 23 m takes nearly 390 fixed steps of 0.06 m, so the run has to be long.
    Step(600);
    ASSERT_GT(walker->steering.size(), 100u);
    // From the second step on, the steering target is a corner ahead, never the body itself:
    // round the wall's end (z about 10.5) first.
    EXPECT_GT(Vector3::Distance(walker->steering[1], {-5, 0, 0}), 1.0f);
    EXPECT_NEAR(std::fabs(walker->steering[1].z), 10.5f, 0.6f);
    EXPECT_LT(Vector3::Distance(body->transform()->position(), walker->target), 0.3f);
}

// A new request must not make the agent hesitate: it keeps steering by the old path until the next
// Step has planned the new one.
TEST_F(NavMeshAgentTest, ANewDestinationSteersAlongTheOldPathUntilPlanned) {
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->SetUpdatePosition(false);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Step();
    const Vector3 before = agent->steeringTarget();
    // Makes sure the old target is a real corner ahead; were it the agent's own position, the
    // comparison below would prove little.
    ASSERT_GT(Vector3::Distance(before, agent->nextPosition()), 1.0f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 1}));
    EXPECT_TRUE(agent->pathPending());
    EXPECT_LT(Vector3::Distance(agent->steeringTarget(), before), 0.1f);
    Step();
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->destination().z, 1.0f, 0.1f);
}

// Repeating the request before each frame must not restart the walk, or the agent would never get
// up to speed. The loop gives up after 600 frames.
TEST_F(NavMeshAgentTest, SettingTheSameDestinationEveryFrameArrives) {
    NavMeshAgent* agent = Agent({-5, 0, 0});
    const Vector3 target{5, 0, 0};
    for (int frame = 0; frame < 30 * 20; ++frame) {
        ASSERT_TRUE(agent->SetDestination(target));
        Step();
        if (Vector3::Distance(agent->transform()->position(), target) < 0.1f) {
            break;
        }
    }
    EXPECT_LT(Vector3::Distance(agent->transform()->position(), target), 0.1f);
}

// A walker whose body moves itself (by root motion) at the agent's desired velocity; the
// agent sits on a child, put back at the body every frame, and is given the goal each second.
TEST_F(NavMeshAgentTest, AnAgentOnAMovingBodyKeepsSteeringRoundTheWall) {
    GameObject* body = At({-5, 0, 0}, "Walker");
    GameObject* child = Create("Brain");
    child->transform()->SetParent(body->transform(), false);
    // Added after the child has been put under the body, so that the agent joins the mesh at the
    // body's position.
    auto* agent = child->AddComponent<NavMeshAgent>();
    const Vector3 target{5, 0, 0};
    const float dt = world().settings().frameTime;
    // Rounded, not cut off: 1 / dt may come out just below a whole number, and a cast alone would
    // then lose a frame.
    const int framesPerSecond = static_cast<int>(std::lround(1.0f / dt));
    int stalled = 0;
    bool crossedTheWall = false;
    int frame = 0;
    for (; frame < framesPerSecond * 30; ++frame) {
        if (frame % framesPerSecond == 0) {
            ASSERT_TRUE(agent->SetDestination(target));
        }
        Step();
        const Vector3 desired = agent->desiredVelocity();
        // Frame 0 is left out because the agent starts from rest there. After that, a slow frame
        // means steering broke off, for instance when the goal was given again.
        if (frame > 0 && desired.magnitude() < 0.5f) {
            ++stalled;
        }
        const Vector3 p = body->transform()->position() + Vector3(desired.x, 0, desired.z) * dt;
        // Uses the position about to be set and remembers a single hit for the rest of the run.
        // The zone ends at z = 10, a little short of the rounded wall end, so a tight turn does
        // not count.
        crossedTheWall |= std::fabs(p.x) < 0.5f && std::fabs(p.z) < 10.0f;
        body->transform()->SetPosition(p);
        // The agent also moves its own object, the child. Without this reset that movement would
        // add to the body's and the agent would run ahead of it.
        child->transform()->SetLocalPosition(Vector3::zero);
        if (Vector3::Distance(p, target) < 0.5f) {
            break;
        }
    }
    EXPECT_LT(Vector3::Distance(body->transform()->position(), target), 0.5f);
    EXPECT_EQ(stalled, 0) << "frames without a desired velocity out of " << frame;
    EXPECT_FALSE(crossedTheWall);
}

} // namespace
