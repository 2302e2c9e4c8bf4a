/*
 * Builds the scene the quest tests share, with the quests' effects on the rest of the game
 * recorded instead of carried out. The fixture's constructor installs the recording hooks first,
 * then adds pools, log, sounds, countdown and the trigger templates; its destructor uninstalls the
 * hooks. A test next calls Hub, which hands the quest text and the templates to a new hub, then
 * moves a PlayerMarker into triggers and steps the world. The outcome is read back from the hooks,
 * the pools, the log rows and the playing sounds. ReachTask writes the piece of quest text for a
 * single task.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/core/PointSoundManager.h"
#include "game/core/PoolManager.h"
#include "game/quests/GameEventManager.h"
#include "game/quests/QwestHooks.h"
#include "game/quests/QwestPoint.h"
#include "game/quests/QwestStart.h"
#include "game/quests/QwestTimerManager.h"
#include "game/ui/InGameLogManager.h"
#include "tests/support/SceneFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quests_test {

using engine::GameObject;
using engine::Vector3;
using Qwest = GameEventManager::Qwest;
namespace Q = Game::GlobalComponent::Qwest;

// The world above the quests, as a test sets it: the player is whatever collider is named
// "PlayerSensor" or "PlayerSource"; payouts and the quest mark are recorded.
class TestHooks : public QwestHooks {
public:
    // The two player checks go by object name alone, so the name given to PlayerMarker decides
    // which of them a ball passes. A null collider is not the player.
    [[nodiscard]] bool IsPlayerSensor(const engine::Collider* collider) const override {
        return collider != nullptr && collider->gameObject()->name() == "PlayerSensor";
    }
    [[nodiscard]] bool IsPlayerSource(const engine::Collider* collider) const override {
        return collider != nullptr && collider->gameObject()->name() == "PlayerSource";
    }
    [[nodiscard]] bool IsPlayerDriving() const override { return driving; }
    [[nodiscard]] int VipLevel() const override { return vipLevel; }
    // A percentage, the same for each kind of payout: level 2 gives 20, so a reward of 100 earns a
    // bonus of 20.
    [[nodiscard]] float VipMult(Payout) const override { return 10.0f * vipLevel; }
    // Adds up instead of overwriting, so a reward handed out twice shows as a doubled amount.
    void Pay(Payout payout, int amount, bool) const override { paid[payout] += amount; }
    void ChangeRelation(Faction faction, float value) const override {
        relations[faction] += value;
    }
    void SetQuestMark(engine::Transform* target) const override { questMark = target; }
    void PlayTimeQuestClip() const override { timeMusic = true; }
    void StopTimeQuestClip() const override { timeMusic = false; }

    bool driving = false;
    int vipLevel = 0;
    // The interface's methods are const, hence the mutable records. Reading a kind that was never
    // paid through the map's index operator inserts 0, so tests can compare it with 0 directly.
    mutable std::map<Payout, int> paid;
    mutable std::map<Faction, float> relations;
    mutable engine::Transform* questMark = nullptr;
    mutable bool timeMusic = false;
};

// A world with the pools, the message log, the point sounds, the countdown and a hub read
// from a quest text the test writes.
class QuestFixture : public testing_support::SceneFixture {
protected:
    explicit QuestFixture(engine::WorldSettings settings = {}) : SceneFixture(settings) {
        auto hooks = std::make_unique<TestHooks>();
        // The raw pointer is taken before the move empties the local unique_ptr; tests set and
        // read the hooks through it without owning them.
        this->hooks = hooks.get();
        QwestHooks::Install(std::move(hooks));
        // Held to the end of the constructor, so components are created and have their fields
        // filled inside one scope.
        engine::World::ConstructionScope scope(world());
        pools = Create("Pools")->AddComponent<PoolManager>();
        messages = Create("Log")->AddComponent<InGameLogManager>();
        messages->TextSample = world().CreateTemplate("Row")->AddComponent<engine::ui::Text>();
        messages->StartedShowTime = 0.0f;
        Sounds();
        timer = Create("Timer")->AddComponent<Q::QwestTimerManager>();
        timer->TimerText = Create("Clock")->AddComponent<engine::ui::Text>();
        // Templates rather than live triggers: Hub passes them on as prefabs, and StartOf looks
        // for the pooled instances.
        startTemplate = Trigger<Q::QwestStart>("Start");
        pointTemplate = Trigger<Q::QwestPoint>("Point");
    }
    // The hooks are global, so they must not outlive the fixture that a test reads them through.
    ~QuestFixture() override { QwestHooks::Install(nullptr); }

    // Makes a template whose trigger sphere of radius 1 is already in place when T is added to the
    // same object.
    template <class T> T* Trigger(const char* name) {
        GameObject* root = world().CreateTemplate(name);
        auto* sphere = root->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(1.0f);
        return root->AddComponent<T>();
    }

    void Sounds() {
        GameObject* emitter = world().CreateTemplate("PointSound");
        // An emitter from the pool stays silent until something plays it, so what Playing reports
        // was started on purpose.
        emitter->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
        auto* sounds = Create("PointSoundManager")->AddComponent<PointSoundManager>();
        sounds->pointSound = emitter;
        // Each clip gets the name of its entry, so Playing returns the names configured here.
        for (auto [name, type] :
             {std::pair{"Fail", TypeOfSound::Fail}, std::pair{"QwestFailed", TypeOfSound::None}}) {
            PointSoundManager::AudioClipConfig config;
            config.name = name;
            config.clip = engine::AudioClip::FromLength(name, 0.3f);
            config.type = type;
            sounds->AudioClips.push_back(config);
        }
    }

    // The hub, reading `quests` (none: no text asset).
    GameEventManager* Hub(const std::string& quests) {
        engine::World::ConstructionScope scope(world());
        // The hub is given the address of the fixture's own asset, not a copy of the text. A
        // second call in the same test would change the text behind the first hub too.
        asset.text = quests;
        GameObject* object = Create("Hub");
        if (GameObject* marks = Create("Marks")) {
            for (int i = 0; i < 3; ++i) {
                Create("Mark")->transform()->SetParent(marks->transform());
            }
            marksList = marks->transform();
        }
        auto* hub = object->AddComponent<GameEventManager>();
        hub->SerializedQwests = quests.empty() ? nullptr : &asset;
        hub->QwestStartPrefab = startTemplate;
        hub->QwestPointPrefab = pointTemplate;
        hub->MapMarksListTransform = marksList;
        return hub;
    }

    // The point sounds playing now, by name.
    std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (auto* source : world().FindObjectsOfType<engine::AudioSource>()) {
            // A source back in its pool does not count, and one without a clip is passed over
            // before its name is read.
            if (pools->IsInUse(source->gameObject()) && source->clip() && source->isPlaying()) {
                names.push_back(source->clip()->name());
            }
        }
        return names;
    }

    std::vector<std::string> Logged() const {
        std::vector<std::string> rows;
        for (const auto& row : messages->MessageStack()) {
            // Empty slots are skipped while the order is kept, so the back of the result is the
            // last row that holds a text.
            if (row) {
                rows.push_back(row->text());
            }
        }
        return rows;
    }

    // The start trigger now offering the quest, if any.
    Q::QwestStart* StartOf(const Qwest& qwest) {
        for (auto* start : world().FindObjectsOfType<Q::QwestStart>()) {
            // Compares addresses, so two quests of one name stay apart, and an expired link locks
            // to null and matches nothing. The pool check rules out a start that went back but may
            // still refer to its quest.
            if (start->Qwest.lock().get() == &qwest && pools->IsInUse(start->gameObject())) {
                return start;
            }
        }
        return nullptr;
    }

    // Finds the first quest of that name, or null. The shared pointer lets a test keep using the
    // quest after the hub has dropped it.
    std::shared_ptr<Qwest> Named(GameEventManager& hub, const std::string& name) {
        for (const auto& qwest : hub.AllQwests()) {
            if (qwest->Name == name) {
                return qwest;
            }
        }
        return nullptr;
    }

    // A kinematic trigger ball named as the player's marker, to move into triggers.
    GameObject* PlayerMarker(const char* name, const Vector3& at) {
        GameObject* marker = Create(name);
        marker->transform()->SetPosition(at);
        // Kinematic, so the ball stays where a test puts it instead of falling. With its radius of
        // 0.5 against a template's radius of 1 it touches once the centres are closer than 1.5.
        marker->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* sphere = marker->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(0.5f);
        return marker;
    }

    TestHooks* hooks = nullptr;
    PoolManager* pools = nullptr;
    InGameLogManager* messages = nullptr;
    Q::QwestTimerManager* timer = nullptr;
    Q::QwestStart* startTemplate = nullptr;
    Q::QwestPoint* pointTemplate = nullptr;
    engine::Transform* marksList = nullptr;
    engine::TextAsset asset;
};

// One reach-point task at `point`, linked to nothing.
inline std::string ReachTask(const char* id, const Vector3& point, const std::string& extra = "") {
    // The extra text is pasted right behind the position's closing brace, so it has to bring its
    // own leading comma. The point's y is dropped and written as 0; id 2 gives the task text "go
    // 2".
    return std::string(R"({"$id": ")") + id +
           R"(", "$type": "Game.GlobalComponent.Qwest.ReachPointTask", "shotTaskText": "go )" + id +
           R"(", "PointPosition": {"x": )" + std::to_string(point.x) + R"(, "y": 0, "z": )" +
           std::to_string(point.z) + "}" + extra + "}";
}

} // namespace quests_test
