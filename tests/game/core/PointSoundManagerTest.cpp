/*
 * Checks positional sounds from the request to the return of the pooled emitter that plays them. A
 * request names a clip, a type or a config name; the manager takes an emitter from the pool,
 * places it, sets its clip and volume, and gives it back once the clip's length has passed. The
 * tests look at emitters in use rather than at the manager's internals. The last test drives the
 * same path from animation states.
 */
#include "game/core/PointSoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/core/BaseProfile.h"
#include "game/core/GameplayUtils.h"
#include "game/core/PlaySoundOnAnimation.h"
#include "game/core/PlaySoundTypeOnAnimation.h"
#include "game/core/PoolManager.h"
#include "game/core/SoundManager.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::GameObject;
using engine::Vector3;

class PointSoundManagerTest : public testing_support::SceneFixture {
protected:
    PointSoundManagerTest() {
        // Preferences are cleared before and after each test, so that a volume stored by one does
        // not change the figures in another.
        engine::PlayerPrefs::Reset();
        pool = Create("PoolManager")->AddComponent<PoolManager>();
        emitter = Emitter("PointSound");
    }
    ~PointSoundManagerTest() override { engine::PlayerPrefs::Reset(); }

    GameObject* Emitter(const std::string& name) {
        GameObject* root = world().CreateTemplate(name);
        // Without this, an emitter could start playing on waking instead of when the manager asks.
        root->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        return root;
    }

    // Set up as scene data is: the fields are in place before it wakes.
    PointSoundManager* Manager(float volume = 1.0f) {
        engine::World::ConstructionScope scope(world());
        auto* manager = Create("PointSoundManager")->AddComponent<PointSoundManager>();
        manager->pointSound = emitter;
        manager->Volume = volume;
        return manager;
    }

    // The sources of the emitters now taken from the pool.
    std::vector<engine::AudioSource*> Playing() {
        std::vector<engine::AudioSource*> out;
        for (auto* source : world().FindObjectsOfType<engine::AudioSource>()) {
            // Sources that are not in use, such as emitters already returned, are left out.
            if (pool->IsInUse(source->gameObject())) {
                out.push_back(source);
            }
        }
        return out;
    }

    PoolManager* pool = nullptr;
    GameObject* emitter = nullptr;
};

TEST_F(PointSoundManagerTest, CurrentVolumeIsThePreviousValueTimesTheAnnouncedOne) {
    BaseProfile::SetSoundVolume(0.5f);
    // Made without the Manager helper, since this test plays nothing and needs no emitter.
    auto* manager = Create("PointSoundManager")->AddComponent<PointSoundManager>();
    Step();
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.5f);

    // Pausing announces 0, so the result is 0.5 * 0 = 0.
    GameplayUtils::PauseGame();
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.0f);
    GameplayUtils::ResumeGame();
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.25f) << "0.5 stored, 0.5 announced";

    // The manager hears of the change before the new value is stored, hence 0.5 * 0.8 = 0.4 and
    // not 0.8 * 0.8 = 0.64.
    SoundManager::instance().SetSoundValue(0.8f);
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.4f) << "0.5 still stored when 0.8 is announced";
}

TEST_F(PointSoundManagerTest, TheManagersOwnVolumeScalesEveryClip) {
    BaseProfile::SetSoundVolume(0.5f);
    PointSoundManager* manager = Manager(0.5f);
    // Stored 0.5 times the manager's own 0.5 gives 0.25. No frame is stepped first, so the volume
    // must be ready as soon as the manager wakes.
    EXPECT_FLOAT_EQ(manager->currentVolume, 0.25f);
    manager->PlaySoundAtPoint(Vector3::zero, AudioClip::FromLength("a", 1.0f), 0.5f);
    ASSERT_EQ(Playing().size(), 1u);
    // The clip's own 0.5 is applied on top: 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(Playing()[0]->volume(), 0.125f);
}

TEST_F(PointSoundManagerTest, AnEmitterReturnsAfterTheClipsLengthAndNotWhilePaused) {
    PointSoundManager* manager = Manager();
    manager->PlaySoundAtPoint(Vector3(4, 0, 2), AudioClip::FromLength("boom", 2.5f), 1.0f);
    // Stops the test when nothing plays, as the next line reads the first element.
    ASSERT_EQ(Playing().size(), 1u);
    engine::AudioSource* source = Playing()[0];
    EXPECT_EQ(source->transform()->position(), Vector3(4, 0, 2));
    EXPECT_EQ(source->clip()->name(), "boom");
    EXPECT_TRUE(source->isPlaying());

    RunFor(2.0f);
    GameplayUtils::PauseGame();
    // Ten seconds is far beyond the clip's 2.5, so the emitter stays out only if its timer stands
    // still during the pause.
    RunFor(10.0f);
    EXPECT_EQ(Playing().size(), 1u);
    GameplayUtils::ResumeGame();
    // Playing time is now 2.0 + 0.4 = 2.4 seconds, just under 2.5. The next 0.2 makes it 2.6, and
    // the emitter must be back. Both checks keep 0.1 seconds clear of the limit.
    RunFor(0.4f);
    EXPECT_EQ(Playing().size(), 1u);
    RunFor(0.2f);
    EXPECT_TRUE(Playing().empty());
}

TEST_F(PointSoundManagerTest, ByTypePicksAmongThatTypesClipsWithTheirEmitter) {
    PointSoundManager* manager = Manager();
    GameObject* special = Emitter("Special");
    // The config and its clip share one name, so the clip found on a source tells which config was
    // picked.
    auto config = [](std::string name, TypeOfSound type, float volume) {
        PointSoundManager::AudioClipConfig c;
        c.name = name;
        c.clip = AudioClip::FromLength(name, 1.0f);
        c.type = type;
        c.volume = volume;
        return c;
    };
    manager->AudioClips = {config("e1", TypeOfSound::Explosion, 0.5f),
                           config("k", TypeOfSound::Klaxon, 1.0f),
                           config("e2", TypeOfSound::Explosion, 0.5f)};
    // Only e2 gets its own emitter; e1 has to fall back to the manager's.
    manager->AudioClips[2].specificPointSound = special;

    std::set<std::string> picked;
    // Forty plays make it nearly certain that both clips turn up: if each is equally likely, one
    // is missed about twice in 2^40 runs. No frame passes in between, so all the emitters are
    // still out when they are examined.
    for (int i = 0; i < 40; ++i) {
        manager->PlaySoundAtPoint(Vector3::zero, TypeOfSound::Explosion);
    }
    for (engine::AudioSource* source : Playing()) {
        picked.insert(source->clip()->name());
        EXPECT_FLOAT_EQ(source->volume(), 0.5f);
        const bool fromSpecial = pool->PrefabOf(source->gameObject()) == special;
        // Comparing the two booleans checks both directions: e2 comes from the special emitter,
        // and e1 never does.
        EXPECT_EQ(fromSpecial, source->clip()->name() == "e2");
    }
    EXPECT_EQ(picked, (std::set<std::string>{"e1", "e2"}));

    // No config has this type, so the request ends in a logged error.
    manager->PlaySoundAtPoint(Vector3::zero, TypeOfSound::Fail);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Wrong type"));
}

TEST_F(PointSoundManagerTest, ByNameTheLastConfigOfThatNameWins) {
    PointSoundManager* manager = Manager();
    PointSoundManager::AudioClipConfig first, second, silent;
    first.name = second.name = "hit";
    first.clip = AudioClip::FromLength("first", 1.0f);
    second.clip = AudioClip::FromLength("second", 1.0f);
    // This config has a name but no clip.
    silent.name = "silent";
    manager->AudioClips = {first, second, silent};

    manager->PlaySoundAtPoint(Vector3::zero, std::string("hit"));
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing()[0]->clip()->name(), "second");

    // An unknown name and a known name without a clip must give the same error. The log is cleared
    // on each pass so that the second cannot succeed on the first one's message.
    for (const char* name : {"nothing", "silent"}) {
        log().Clear();
        manager->PlaySoundAtPoint(Vector3::zero, std::string(name));
        EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Wrong sound name")) << name;
    }
    // Still just the emitter from "hit"; the failed requests took none from the pool.
    EXPECT_EQ(Playing().size(), 1u);
}

TEST_F(PointSoundManagerTest, AMissingClipPlaysNothingAndAMissingManagerIsLogged) {
    PointSoundManager* manager = Manager();
    // A null clip passed directly is ignored without an error, unlike a named config that lacks
    // one.
    manager->PlayCustomClipAtPoint(Vector3::zero, nullptr);
    EXPECT_TRUE(Playing().empty());
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);

    engine::Object::Destroy(manager->gameObject());
    // The instance is expected to be gone only after this frame, once the destruction has been
    // carried out.
    Step();
    EXPECT_EQ(PointSoundManager::Instance(), nullptr);
    // Its subscription stays, but a destroyed listener is never called.
    SoundManager::instance().SetSoundValue(0.3f);
    GameplayUtils::PauseGame();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PointSoundManager is no initialized"));
}

} // namespace

namespace {

TEST_F(PointSoundManagerTest, AnimationStateHooksPlayAtTheAnimatedObjectOnEntry) {
    // Both types are registered before the JSON is loaded, because the loader has only their names
    // to create them from.
    engine::StateMachineBehaviour::RegisterType<PlaySoundTypeOnAnimation>(
        "PlaySoundTypeOnAnimation");
    engine::StateMachineBehaviour::RegisterType<PlaySoundOnAnimation>("PlaySoundOnAnimation");
    PointSoundManager* manager = Manager();
    PointSoundManager::AudioClipConfig landing;
    landing.clip = AudioClip::FromLength("thud", 1.0f);
    // The config needs no name here, as the state's behaviour asks for it by type.
    landing.type = TypeOfSound::HardLanding;
    manager->AudioClips = {landing};
    auto controller = engine::AnimatorControllerLoader::FromJson(R"({
        "name": "Body",
        "parameters": [{"name": "Land", "type": "Trigger"}],
        "clips": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Land", "length": 1}],
        "layers": [{"name": "Base Layer", "stateMachine": {
            "defaultState": "Idle",
            "states": [
                {"name": "Idle", "motion": "Idle", "transitions": [{"to": "Land",
                    "conditions": [{"parameter": "Land", "mode": "If"}], "duration": 0}]},
                {"name": "Land", "motion": "Land", "behaviours": [
                    {"type": "PlaySoundTypeOnAnimation", "soundType": "HardLanding"},
                    {"type": "PlaySoundOnAnimation"}]}]}}]})");
    ASSERT_NE(controller, nullptr);
    engine::AnimatorState* land = controller->FindState(0, engine::Animator::StringToHash("Land"));
    ASSERT_NE(land, nullptr);
    // Index 1 is the second behaviour listed for the Land state. The JSON gives it no clip, so one
    // is assigned by hand below, before the animator receives the controller.
    auto* custom = dynamic_cast<PlaySoundOnAnimation*>(land->behaviours.at(1).get());
    ASSERT_NE(custom, nullptr);
    custom->sound = AudioClip::FromLength("step", 0.5f);

    GameObject* body = Create("Body");
    body->transform()->SetPosition(Vector3(3, 0, 7));
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // The body rests in Idle for two frames, which shows that loading the controller alone plays
    // nothing.
    Step(2);
    EXPECT_TRUE(Playing().empty());

    // The transition has a duration of 0, so Land is entered without a blend and its behaviours
    // fire within the next two frames.
    animator->SetTrigger("Land");
    Step(2);
    std::set<std::string> played;
    for (engine::AudioSource* source : Playing()) {
        played.insert(source->clip()->name());
        EXPECT_EQ(source->transform()->position(), Vector3(3, 0, 7));
    }
    // "thud" was found through the manager's configs by type, while "step" is the clip set on the
    // behaviour itself.
    EXPECT_EQ(played, (std::set<std::string>{"thud", "step"}));
}

} // namespace
