// The NPC root: brains taken from their pools by type, the sector check, alarms, and the voice.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ai/RegistryRules.h"
#include "game/characters/BaseStatusNPC.h"
#include "game/characters/FactionsManager.h"
#include "game/characters/HitEntity.h"
#include "game/core/PoolManager.h"
#include "game/core/SectorManager.h"
#include "game/npc/BaseControllerNPC.h"
#include "game/npc/HumanoidNPC.h"
#include "game/npc/SmartHumanoidAnimationController.h"
#include "game/npc/SmartHumanoidController.h"
#include "game/npc/TalkingObject.h"
#include "game/weapons/Explosion.h"
#include "tests/support/SceneFixture.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Character::CharacterController::Faction;
using Game::Character::CharacterController::HitEntity;
using Type = BaseNPC::NPCControllerType;

// A brain that counts its starts and stops.
class CountingBrain : public BaseControllerNPC {
public:
    // The base runs first, so a start is counted once it has gone through.
    void Init(BaseNPC* npc) override {
        BaseControllerNPC::Init(npc);
        ++inits;
    }
    void DeInit() override {
        BaseControllerNPC::DeInit();
        ++deInits;
    }
    // Neither count is reset by Init or DeInit. A copy used again from the pool would go on from
    // its old numbers, so expecting exactly 1 holds for a fresh copy only.
    int inits = 0;
    int deInits = 0;
};

// Sets up pools, faction relations and two brain templates, and lets tests take NPCs whose root
// swaps those brains. The usual path is Take, which starts the quiet brain, then OnAlarm or
// ChangeController, which sends the running brain back to its pool and brings in another under the
// NPC. The members quiet and smart are templates; the brain that runs is a copy, reached through
// CurrentController.
class NpcRootTest : public testing_support::SceneFixture {
protected:
    NpcRootTest() {
        RegistryRules::Install();
        engine::World::ConstructionScope scope(world());
        pools = Create("Pools")->AddComponent<PoolManager>();
        factions = Create("Factions")->AddComponent<FactionsManager>();
        // Seen from a civilian, police are friends, a gang is an enemy, and Rednecks have no row
        // at all, which gives the alarm test its third kind of disturber. EXPECT is used since
        // ASSERT returns from the function, which a constructor does not allow.
        EXPECT_TRUE(factions->LoadFactionsTable(R"({"NpcRelations": [
            {"First": "Police", "Second": "Civilian", "Relations": "Friendly"},
            {"First": "Gang", "Second": "Civilian", "Relations": "Hostile"}]})"));
        quiet = Create("Brain/Quiet")->AddComponent<CountingBrain>();
        smart = Create("Brain/Smart")->AddComponent<SmartHumanoidController>();
    }
    ~NpcRootTest() override { RegistryRules::Uninstall(); }

    // A civilian template with a quiet and a combat brain, taken from its pool at a point.
    HumanoidNPC* Take(const char* name, const Vector3& at, bool withSmart = true) {
        // The template is filled in first and switched off before the pool copies it, so it takes
        // no part in the scene itself. Brain links go in before the copy is made; the copy's root
        // then has them when its quiet brain starts. With withSmart false, asking for the Smart
        // type must fail.
        GameObject* npcTemplate = Create(name);
        auto* root = npcTemplate->AddComponent<HumanoidNPC>();
        root->Controllers = {{Type::Simple, quiet}};
        if (withSmart) {
            root->Controllers.push_back({Type::Smart, smart});
        }
        npcTemplate->AddComponent<BaseStatusNPC>()->Faction = Faction::Civilian;
        npcTemplate->SetActive(false);
        return pools->GetFromPool(root, at, engine::Quaternion::identity);
    }

    // Something to pass to OnAlarm: a bare entity with nothing but a faction, enough for the NPC
    // to decide and to be held as a target.
    HitEntity* Disturber(const char* name, Faction faction) {
        auto* entity = Create(name)->AddComponent<HitEntity>();
        entity->Faction = faction;
        return entity;
    }

    PoolManager* pools = nullptr;
    FactionsManager* factions = nullptr;
    CountingBrain* quiet = nullptr;
    SmartHumanoidController* smart = nullptr;
};

// Follows one NPC through Simple, Simple again, Smart and back to the pool. A repeated request
// leaves the running brain alone, a different type stops it once and replaces it, and returning
// the NPC returns its brain too.
TEST_F(NpcRootTest, TheRunningTypeIsKeptAndAnotherIsTakenFromItsPoolUnderTheRoot) {
    HumanoidNPC* npc = Take("Walker", {3, 0, 4});
    auto* running = dynamic_cast<CountingBrain*>(npc->CurrentController());
    ASSERT_NE(running, nullptr) << "the quiet brain starts when the NPC is taken";
    EXPECT_NE(running, quiet) << "a copy from the pool, not the template";
    EXPECT_EQ(running->transform()->parent(), npc->transform());
    EXPECT_EQ(running->CurrentControlledNpc.get(), npc);
    EXPECT_EQ(npc->CurrentControllerType(), Type::Simple);

    EXPECT_EQ(npc->ChangeController(Type::Simple), running);
    EXPECT_EQ(running->inits, 1) << "no second start of the running brain";

    auto* fighter = dynamic_cast<SmartHumanoidController*>(npc->ChangeController(Type::Smart));
    ASSERT_NE(fighter, nullptr);
    EXPECT_EQ(running->deInits, 1);
    EXPECT_FALSE(running->gameObject()->activeSelf()) << "back in its pool";
    EXPECT_TRUE(fighter->IsInited());
    EXPECT_EQ(fighter->transform()->parent(), npc->transform());
    EXPECT_EQ(npc->CurrentControllerType(), Type::Smart);

    // Only the NPC is handed back; stopping the fighter and switching it off has to follow from
    // that.
    pools->ReturnToPool(npc);
    EXPECT_EQ(npc->CurrentController(), nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), Type::None);
    EXPECT_FALSE(fighter->IsInited());
    EXPECT_FALSE(fighter->gameObject()->activeSelf());
}

// The camera stands at (50, 50), one NPC close by at (60, 60) and one far out at (850, 850). Both
// get the same time, so the near one shows that the distance, not the age, sends an NPC back.
TEST_F(NpcRootTest, AnNpcOutsideTheActiveSectorsIsPooledAtTheFirstTickAfterItsGrace) {
    GameObject* camera = Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({50, 0, 50});
    Create("Sectors")->AddComponent<SectorManager>();
    // Gives the sector manager a frame to run before the first NPC is taken.
    Step();
    HumanoidNPC* far = Take("Far", {850, 0, 850});
    HumanoidNPC* near = Take("Near", {60, 0, 60});
    RunFor(0.9f);
    EXPECT_TRUE(far->gameObject()->activeSelf()) << "never within its first second";
    // Brings the total to 2.1 s. The grace ends at 1 s and ticks come 1 s apart, so the first tick
    // after it falls by 2 s at the latest.
    RunFor(1.2f);
    EXPECT_FALSE(far->gameObject()->activeSelf()) << "at the next 1 s tick";
    EXPECT_EQ(far->CurrentController(), nullptr);
    EXPECT_TRUE(near->gameObject()->activeSelf());
}

// The friend's alarm leaves the quiet brain running, while the enemy's and that of the faction
// without a row both bring the combat brain. Having no relation therefore counts as a reason to
// fight.
TEST_F(NpcRootTest, WhoseAlarmTurnsTheNpcOnWhom) {
    struct Case {
        Faction disturber;
        bool fights;
    };
    for (const Case& c :
         {Case{Faction::Police, false}, Case{Faction::Rednecks, true}, Case{Faction::Gang, true}}) {
        // A new NPC for each row, so a combat brain from an earlier one cannot pass for the
        // result.
        HumanoidNPC* npc = Take("Civilian", {0, 0, 0});
        HitEntity* disturber = Disturber("Disturber", c.disturber);
        npc->OnAlarm(disturber);
        auto* fighter = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
        EXPECT_EQ(fighter != nullptr, c.fights) << static_cast<int>(c.disturber);
        if (fighter != nullptr) {
            EXPECT_TRUE(fighter->HasPersonalTarget(disturber));
            EXPECT_TRUE(fighter->BackToDummyLogicArmed());
            EXPECT_FLOAT_EQ(fighter->BackToTargetSearching, 0.5f);
        } else {
            EXPECT_EQ(npc->CurrentControllerType(), Type::Simple);
        }
    }
}

TEST_F(NpcRootTest, TwoDisturbersGiveOneCombatBrainWithBothAsTargets) {
    HumanoidNPC* npc = Take("Civilian", {0, 0, 0});
    HitEntity* first = Disturber("First", Faction::Gang);
    HitEntity* second = Disturber("Second", Faction::Rednecks);
    npc->OnAlarm(first);
    BaseControllerNPC* fighter = npc->CurrentController();
    npc->OnAlarm(second);
    // The same pointer after the second alarm: the new target is added to the running brain. A
    // restart might still end with a fighter, but with the first target lost.
    ASSERT_EQ(npc->CurrentController(), fighter);
    auto* smartBrain = dynamic_cast<SmartHumanoidController*>(fighter);
    ASSERT_NE(smartBrain, nullptr);
    EXPECT_TRUE(smartBrain->HasPersonalTarget(first));
    EXPECT_TRUE(smartBrain->HasPersonalTarget(second));
    // Looked up by the brain template's name. One item in use shows that the second alarm did not
    // leave an extra brain out of the pool.
    EXPECT_EQ(pools->poolConfigsByName.at("Brain/Smart")->ItemsInUse(), 1);
}

TEST_F(NpcRootTest, ATypeWithoutALinkFailsByNameAndLeavesNoBrain) {
    HumanoidNPC* npc = Take("Gang", {0, 0, 0}, false);
    // The error quotes the object's name, and a pooled copy need not carry its template's name, so
    // it is set here to make the text exact.
    npc->gameObject()->SetName("Gang");
    try {
        npc->OnAlarm(Disturber("Disturber", Faction::Rednecks));
        // Reached only when OnAlarm returns without throwing. FAIL returns from the test, so the
        // checks below do not run then.
        FAIL() << "no Smart link";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Controller type 'Smart' for NPC 'Gang' not assigned!");
    }
    // The quiet brain is gone as well: it was released before the missing link stopped the change.
    // A caller that catches this error holds an NPC with no brain.
    EXPECT_EQ(npc->CurrentController(), nullptr);
    EXPECT_EQ(npc->CurrentControllerType(), Type::None);
}

// Adds a voice on its own object, apart from any NPC. Tests write Phrases directly and watch
// nextAvaibleTalkTime, the moment from which the next phrase is accepted.
class VoiceTest : public NpcRootTest {
protected:
    VoiceTest() {
        GameObject* object = Create("Voice");
        source = object->AddComponent<engine::AudioSource>();
        voice = object->AddComponent<TalkingObject>();
    }
    // One channel at 1000 samples a second, so the sample count is the length in milliseconds: 1.5
    // s gives 1500.
    static std::shared_ptr<engine::AudioClip> Clip(const char* name, float seconds) {
        return engine::AudioClip::Create(name, static_cast<int>(seconds * 1000.0f), 1, 1000);
    }
    // Whether a request now is taken (it sets a new cooldown).
    bool Taken(TalkingObject::PhraseType type) {
        // Not a plain query: it makes the request, so an accepted one may start a sound and blocks
        // the following ones. A refused request leaves the field untouched, which makes the exact
        // comparison of floats sound.
        const float before = voice->nextAvaibleTalkTime;
        voice->TalkPhraseOfType(type);
        return voice->nextAvaibleTalkTime != before;
    }

    engine::AudioSource* source = nullptr;
    TalkingObject* voice = nullptr;
};

// With a 1.5 s clip, chance 0 stays silent and blocks for 1.5 s, while chance 1 plays and blocks
// for 2 x 1.5 = 3 s. A silent draw is still an accepted request.
TEST_F(VoiceTest, ASilentDrawBlocksForTheClipAndAVoicedOneForTwice) {
    struct Case {
        float chance;
        float blocked;
    };
    for (const Case& c : {Case{0.0f, 1.5f}, Case{1.0f, 3.0f}}) {
        voice->Phrases = {{TalkingObject::PhraseType::Alarm, {Clip("Alarm", 1.5f)}, c.chance}};
        // Clears the cooldown the previous case left behind; without it the first request could be
        // refused.
        voice->nextAvaibleTalkTime = 0.0f;
        const float start = engine::Time::time();
        ASSERT_TRUE(Taken(TalkingObject::PhraseType::Alarm));
        EXPECT_NEAR(voice->nextAvaibleTalkTime - start, c.blocked, 1e-4f) << c.chance;
        EXPECT_EQ(source->isPlaying(), c.chance > 0.0f) << c.chance;
        // Brackets the end of the block: refused after 1.4 s and taken after 1.6 s in the silent
        // case, 2.9 s and 3.1 s in the voiced one.
        RunFor(c.blocked - 0.1f);
        EXPECT_FALSE(Taken(TalkingObject::PhraseType::Alarm)) << "not before " << c.blocked;
        RunFor(0.2f);
        EXPECT_TRUE(Taken(TalkingObject::PhraseType::Alarm)) << "at " << c.blocked;
        // The last accepted request may have started the clip again, and a sound still running
        // would spoil the next isPlaying check.
        source->Stop();
    }
}

TEST_F(VoiceTest, OnlyTheFirstEntryOfATypeIsUsedAndOneWithoutClipsStartsNoCooldown) {
    // Each type has a second entry that would behave differently: an Attack that could be spoken,
    // and a RunOut that is voiced and four times as long. Using either would show in the cooldown
    // or in the source.
    voice->Phrases = {{TalkingObject::PhraseType::Attack, {}, 1.0f},
                      {TalkingObject::PhraseType::Attack, {Clip("Attack", 1.0f)}, 1.0f},
                      {TalkingObject::PhraseType::RunOut, {Clip("RunOut", 1.0f)}, 0.0f},
                      {TalkingObject::PhraseType::RunOut, {Clip("RunOut2", 4.0f)}, 1.0f}};
    // Repeated, so that a random choice between the entries would be likely to show up.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Taken(TalkingObject::PhraseType::Attack)) << "the empty first entry wins";
    }
    EXPECT_FLOAT_EQ(voice->nextAvaibleTalkTime, 0.0f);
    EXPECT_FALSE(Taken(TalkingObject::PhraseType::Greeting)) << "no entry of the type";
    for (int i = 0; i < 5; ++i) {
        voice->nextAvaibleTalkTime = 0.0f;
        ASSERT_TRUE(Taken(TalkingObject::PhraseType::RunOut));
        EXPECT_NEAR(voice->nextAvaibleTalkTime - engine::Time::time(), 1.0f, 1e-4f)
            << "the silent 1 s entry, never the voiced 4 s one";
    }
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(VoiceTest, OnlyAStandingNpcGreetsAndTryTalkReachesItsVoice) {
    HumanoidNPC* npc = Take("Civilian", {0, 0, 0});
    auto* own = npc->gameObject()->AddComponent<TalkingObject>();
    npc->NPCPhrases = own;
    EXPECT_TRUE(own->IsGreetingAvaible()) << "the simple brain runs";
    npc->OnAlarm(Disturber("Gang", Faction::Gang));
    EXPECT_FALSE(own->IsGreetingAvaible()) << "in a fight";
    own->Phrases = {{TalkingObject::PhraseType::Alarm, {Clip("Alarm", 1.0f)}, 0.0f}};
    // CallMethod takes its argument as a pointer to std::any, so the value needs a named object to
    // point to. The type inside must be PhraseType itself; std::any does not convert.
    const std::any alarm = TalkingObject::PhraseType::Alarm;
    EXPECT_TRUE(npc->CallMethod("TryTalk", &alarm));
    EXPECT_GT(own->nextAvaibleTalkTime, 0.0f);
}

// The smash animation's event on the root reaches the running combat brain's driver, whose
// blast spares the NPC; with a quiet brain it is an error and nothing goes off.
TEST_F(NpcRootTest, TheSmashEventOnTheRootReachesTheCombatBrainsDriver) {
    // Added to the brain template before any NPC is taken, so that the running copy comes with a
    // driver of its own.
    auto* driver = smart->gameObject()->AddComponent<SmartHumanoidAnimationController>();
    smart->AnimationController = driver;
    GameObject* blastTemplate = Create("SmashBlast");
    auto* blastKind = blastTemplate->AddComponent<Explosion>();
    blastKind->ExplosionRange = 0.5f;
    blastTemplate->SetActive(false);
    driver->SmashPrefab = blastTemplate;

    HumanoidNPC* npc = Take("Civilian", {0, 0, 0});
    auto clip = std::make_shared<engine::AnimationClip>("Smash", 1.0f, true);
    engine::AnimationEvent impact;
    // The clip is 1 s long and loops, so the event comes at 0.4 s, 1.4 s and so on.
    impact.time = 0.4f;
    impact.functionName = "Smash";
    clip->AddEvent(impact);
    auto controller = std::make_shared<engine::AnimatorController>("Smash");
    controller->AddLayer("Base Layer").stateMachine->AddState("Smash")->motion = clip;
    auto* animator = npc->gameObject()->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);

    // Passes the event at 0.4 s while the quiet brain runs, which must end in the logged error.
    RunFor(0.6f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Smash: NPC '" + npc->gameObject()->name() +
                                                            "' runs no combat brain"));

    npc->OnAlarm(Disturber("Gang", Faction::Gang));
    ASSERT_EQ(npc->CurrentControllerType(), Type::Smart);
    auto* brain = dynamic_cast<SmartHumanoidController*>(npc->CurrentController());
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(brain->AnimationController.get(), nullptr);
    EXPECT_NE(brain->AnimationController.get(), driver) << "the running copy's own driver";
    EXPECT_EQ(brain->AnimationController->rootTransform.get(), npc->transform());
    // Runs from 0.6 s to 1.6 s on the clip's clock and so crosses exactly one event, the one at
    // 1.4 s.
    RunFor(1.0f);

    // The blast is back in its pool by now, and taking one hands out that same object with its
    // count and ignore list still set. A blast set off in the quiet phase would show up here too.
    auto* blast = pools->GetFromPool(blastKind, {0, 0, 0}, engine::Quaternion::identity);
    EXPECT_EQ(blast->Fired, 1) << "one impact in the second the combat brain ran";
    ASSERT_EQ(blast->IgnoredObjects.size(), 1u);
    // The ignore list holds the NPC itself and not the brain's object below it.
    EXPECT_EQ(blast->IgnoredObjects[0].get(), npc->gameObject());
}

} // namespace
