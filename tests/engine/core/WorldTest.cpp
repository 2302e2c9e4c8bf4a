/*
 * Pins down the order of a whole frame by having components, routines, systems, a delayed call, a
 * scene load and a destroyed object all write to one list, which is then compared with the
 * expected sequence. The fixture points a global at its own list and clears it again on the way
 * out. A first frame starts the recorder's routines and its entries are dropped; the second frame
 * is the one measured. Checks made at compile time show that the world's object calls can't be
 * used without their key.
 */
#include "engine/scene/World.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

// The object model's part of the world takes a key that only the engine's object classes can
// make: code outside them, like this file, can neither make one nor call around it.
static_assert(!std::is_default_constructible_v<engine::ObjectModelKey>);
// W has to be a template parameter: then a call that doesn't compile makes the concept false,
// where the same call written directly on World would stop the build.
template <class W>
concept AddsComponents = requires(W& w, Component& c) {
    // The empty braces try to make the key on the spot; the three concepts below leave it out
    // altogether.
    w.OnComponentAdded({}, c);
};
template <class W>
concept DestroysWithoutKey = requires(W& w, engine::Object* o) {
    w.DestroyNow(o);
};
template <class W>
concept UnregistersWithoutKey = requires(W& w, Component& c) {
    w.Unregister(c);
};
template <class W>
concept CreatesWithoutKey = requires(W& w) {
    w.CreateGameObject("x", nullptr);
};
static_assert(!AddsComponents<World>);
static_assert(!DestroysWithoutKey<World>);
static_assert(!UnregistersWithoutKey<World>);
static_assert(!CreatesWithoutKey<World>);

// While this is null, Record drops what it is given, so hooks may run outside a test's lifetime
// without harm.
std::vector<std::string>* stages = nullptr;

void Record(std::string stage) {
    if (stages != nullptr) {
        stages->push_back(std::move(stage));
    }
}

// Records every per-frame hook and every kind of routine wait, each time it comes round.
class StageRecorder : public Component {
public:
    // Invoke asks for a method by its name, and this table links that name to the member function.
    static void RegisterMethods(engine::MethodTable& table) {
        table.Add("Delayed", &StageRecorder::Delayed);
    }
    // Each routine runs up to its first wait and records nothing yet; its entries come when that
    // wait ends.
    void Start() override {
        StartRoutine(EachFixedStep());
        StartRoutine(EachFrame());
        StartRoutine(EachTimedWait());
        StartRoutine(EachEndOfFrame());
    }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void Delayed() { Record("delayed call"); }

private:
    engine::Routine EachFixedStep() {
        for (;;) {
            co_await engine::WaitForFixedUpdate{};
            Record("fixed-step routine");
        }
    }
    engine::Routine EachFrame() {
        for (;;) {
            co_await engine::WaitForNextFrame{};
            Record("next-frame routine");
        }
    }
    engine::Routine EachTimedWait() {
        for (;;) {
            // Shorter than the 0.04 s frame, so the wait is over by the next frame. A new wait
            // begins only after the entry, which gives one entry a frame and not four.
            co_await engine::WaitForSeconds(0.01f);
            Record("timed routine");
        }
    }
    engine::Routine EachEndOfFrame() {
        for (;;) {
            co_await engine::WaitForEndOfFrame{};
            Record("end-of-frame routine");
        }
    }
};

class StartRecorder : public Component {
public:
    void Start() override { Record("Start"); }
};

class DestroyRecorder : public Component {
public:
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

class WorldTest : public testing_support::SceneFixture {
protected:
    // Two fixed steps a frame.
    WorldTest() : SceneFixture(Frames(0.04f, 0.02f)) { stages = &recorded; }
    // Runs before recorded is destroyed, so objects that the base fixture frees later find null
    // and not a dead list.
    ~WorldTest() override { stages = nullptr; }

    std::vector<std::string> recorded;
};

TEST_F(WorldTest, FrameRunsEveryStageInItsDocumentedPlace) {
    using engine::FramePhase;
    const std::pair<FramePhase, const char*> systems[] = {
        {FramePhase::FrameStart, "FrameStart system"},
        {FramePhase::FixedStep, "FixedStep system"},
        {FramePhase::AfterUpdate, "AfterUpdate system"},
        {FramePhase::AfterLateUpdate, "AfterLateUpdate system"},
        {FramePhase::EndOfFrame, "EndOfFrame system"},
    };
    for (const auto& [phase, name] : systems) {
        // The lambda keeps its own string, because it is called in later frames, after this loop
        // has ended.
        world().AddSystem(phase, 0, [name = std::string(name)] { Record(name); });
    }
    world().RegisterScene("Extra", [](engine::Scene&) { Record("scene load"); });
    auto* recorder = Create("Recorder")->AddComponent<StageRecorder>();
    Step(); // starts the recorder and its routines
    recorded.clear();

    // From here to the Step, work is only lined up: nothing may be recorded before the frame
    // reaches the stage it belongs to.
    Create("Late starter")->AddComponent<StartRecorder>();
    // Even with no delay the call waits for its stage, after the timed routines.
    recorder->Invoke("Delayed", 0.0f);
    world().LoadScene("Extra", engine::LoadSceneMode::Additive);
    GameObject* doomed = Create("Doomed");
    doomed->AddComponent<DestroyRecorder>();
    // Destroy only marks the object, so its OnDisable and OnDestroy close the list, after the
    // end-of-frame system.
    engine::Object::Destroy(doomed);
    Step();

    const std::vector<std::string> expected = {
        "FrameStart system",
        "Start",
        "FixedUpdate",
        "fixed-step routine",
        "FixedStep system",
        "FixedUpdate",
        "fixed-step routine",
        "FixedStep system",
        "Update",
        "next-frame routine",
        "timed routine",
        "delayed call",
        "scene load",
        "AfterUpdate system",
        "LateUpdate",
        "AfterLateUpdate system",
        "end-of-frame routine",
        "EndOfFrame system",
        "OnDisable",
        "OnDestroy",
    };
    // Comparing whole lists catches a missing, repeated or misplaced entry alike.
    EXPECT_EQ(recorded, expected);
}

} // namespace
