/*
 * Exercises the metro flow end to end: police stars forgiven on entry, the entry cutscene's two
 * endings, choosing a destination by tapping the minimap, and the get-in button. The fixture
 * builds one scene per test, in which two stations, the minimap and the manager are wired
 * together. Each test runs a Step first, after which the manager lists both stations. From there
 * the tests call the manager, the map or the walking sensor's static hook directly, and read the
 * outcome from the manager's state, the star count or the button's active flag.
 */
#include "game/traffic/Metro.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterSensor.h"
#include "game/characters/FactionsManager.h"
#include "game/city/MiniMap.h"
#include "game/missions/CutsceneManager.h"
#include "game/traffic/MetroManager.h"
#include "game/traffic/MetroMarkForMiniMap.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace GC = Game::GlobalComponent;
using engine::GameObject;
using engine::Vector3;

namespace {

// Two stations on a map whose plane lies 100 m down, the player's stand-in at the origin.
class MetroTest : public testing_support::SceneFixture {
protected:
    // Layer names are static, so the name given to layer 21 here is cleared again in the
    // destructor. The minimap camera's mask, 1 << 21, selects that same layer.
    MetroTest() {
        GC::CutsceneManager::InstallMetroCutscenes();
        engine::LayerMask::SetLayerName(21, "MiniMap");
        factions = Create("Factions")->AddComponent<FactionsManager>();
        // The scope lasts until the constructor ends, so the map, the manager and both stations
        // are created and wired inside it. The factions object comes before it.
        engine::World::ConstructionScope scope(world());
        GameObject* object = Create("MiniMap");
        map = object->AddComponent<MiniMap>();
        GameObject* cameraObject = Create("MiniMapCamera");
        cameraObject->transform()->SetParent(object->transform(), false);
        cameraObject->transform()->SetLocalPosition({0, 500, 0});
        map->MiniMapCamera = cameraObject->AddComponent<engine::Camera>();
        map->MiniMapCamera->SetCullingMask(1 << 21);
        auto* rect = Create("WorldSpace")->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({600, 600});
        rect->SetPosition({0, -100, 0});
        map->WorldSpace = rect;
        manager = Create("Metro")->AddComponent<GC::MetroManager>();
        button = Create("GetIn")->AddComponent<engine::ui::Button>();
        here = Station("Here", {0, 3, 0});
        there = Station("There", {100, 3, 0});
    }
    ~MetroTest() override { engine::LayerMask::ResetNames(); }

    // Builds a station whose entry cutscene sits on its own object and whose mark is a child
    // object. Metro and mark point at each other, so both links have to be set: the station finds
    // its icon through one, and a tap on the icon finds the station through the other.
    GC::Metro* Station(const char* name, const Vector3& at) {
        GameObject* object = Create(name);
        object->transform()->SetPosition(at);
        auto* metro = object->AddComponent<GC::Metro>();
        metro->MainEnterCutsceneManager = object->AddComponent<GC::CutsceneManager>();
        GameObject* markObject = Create("Mark");
        markObject->transform()->SetParent(object->transform(), false);
        auto* mark = markObject->AddComponent<MetroMarkForMiniMap>();
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        mark->IconImage = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {0.5f, 0.5f},
                                                 4.0f / 40000.0f);
        metro->MetroMark = mark;
        mark->MainMetro = metro;
        return metro;
    }
    // The factions manager takes a change, not a value, so the difference to the current relation
    // is passed. Going from 0 to -4 passes -4; going from -6 back to 0 passes 6.
    void SetStars(float relation) {
        factions->ChangePlayerRelations(
            FactionsManager::Faction::Police,
            relation - factions->GetPlayerRelationsValue(FactionsManager::Faction::Police));
    }

    FactionsManager* factions = nullptr;
    MiniMap* map = nullptr;
    GC::MetroManager* manager = nullptr;
    // Only the button test hands this to the manager.
    engine::ui::Button* button = nullptr;
    GC::Metro* here = nullptr;
    GC::Metro* there = nullptr;
};

} // namespace

TEST_F(MetroTest, TheWayInForgetsOneOrTwoStarsButNotThree) {
    Step();
    ASSERT_EQ(manager->Metros.size(), 2U);
    struct Case {
        float relation;
        int starsAfter;
    };
    // Each case sets an absolute relation, so what the previous entry left behind does not leak
    // into the next. At -4 and -5 the stars drop to none, at -6 all three stay, and at 0 there is
    // nothing to forget.
    for (const Case& c : {Case{-4.0f, 0}, Case{-5.0f, 0}, Case{-6.0f, 3}, Case{0.0f, 0}}) {
        SetStars(c.relation);
        manager->ChangePoliceRelationOnEnter();
        EXPECT_EQ(factions->CurrentStarsCount(), c.starsAfter) << c.relation;
    }
}

TEST_F(MetroTest, AForcedEndOfTheEntryCutsceneLeavesTheMetroAtOnce) {
    Step();
    manager->CurrentMetro = here;
    // No Step follows: the player is already in the metro, with the full map open, when this call
    // returns.
    manager->GetInMetro();
    EXPECT_TRUE(manager->InMetro);
    EXPECT_TRUE(map->IsFullScreen) << "the normal end opened the full map";
    auto* cutscene = here->MainEnterCutsceneManager.As<GC::CutsceneManager>().get();
    ASSERT_NE(cutscene, nullptr);
    // The callback must still be set after the normal end, because invoking it once more is how
    // the forced end is played here.
    ASSERT_TRUE(cutscene->fCallback);
    cutscene->fCallback();
    EXPECT_FALSE(manager->InMetro);
}

TEST_F(MetroTest, StationTapsReachTheMarkThroughItsIconOnlyInTheMetro) {
    Step();
    map->ChangeMapSize(true);
    // Read after the map has changed size, because the tap is given as an offset from where the
    // camera stands at that moment.
    const Vector3 camera = map->MiniMapCamera->transform()->position();
    const Vector3 offset = there->transform()->position() - camera;
    ASSERT_NE(there->MetroMark->DrawedIcon()->GetComponent<engine::BoxCollider>(), nullptr);
    map->MarkOnClick(offset);
    EXPECT_FALSE(manager->TerminusMetro) << "not in the metro: nothing";

    manager->CurrentMetro = here;
    // The state is set by hand, without the cutscene. The current station is the other one, so the
    // tapped one can become the destination.
    manager->InMetro = true;
    map->MarkOnClick(offset + Vector3(5, 0, 0)); // within the icon's doubled box
    EXPECT_EQ(manager->TerminusMetro.get(), there);
    // A miss must leave the chosen destination as it was, not clear it.
    map->MarkOnClick({0, 0, 200});
    EXPECT_EQ(manager->TerminusMetro.get(), there) << "a tap beside every icon";
}

TEST_F(MetroTest, TheGetInButtonGoesAtTheSlowCheckAwayFromTheStationAndTheSensorNeverThrows) {
    Step();
    GameObject* walker = Create("Walker");
    manager->player = walker->transform();
    manager->getInButton = button;
    // Switched on by hand, so that the check has something to hide while no station is current.
    button->gameObject()->SetActive(true);
    RunFor(2.1f);
    EXPECT_FALSE(button->gameObject()->activeSelf()) << "no station touched yet";

    ASSERT_TRUE(Game::Character::CharacterSensor::TouchWhileWalking);
    engine::Collider* stationCollider = here->gameObject()->AddComponent<engine::BoxCollider>();
    // Touching a station's collider makes it current and shows the button at once, without waiting
    // for the slow check.
    Game::Character::CharacterSensor::TouchWhileWalking(*stationCollider);
    EXPECT_EQ(manager->CurrentMetro.get(), here);
    EXPECT_TRUE(button->gameObject()->activeSelf());
    walker->transform()->SetPosition({6.0f, 0, 0}); // 6.7 m from the station 3 m up
    RunFor(2.1f);
    EXPECT_TRUE(button->gameObject()->activeSelf()) << "within 7 m";
    // sqrt(8² + 3²) is about 8.5 m, beyond the 7 m limit, so the next check hides the button.
    walker->transform()->SetPosition({0, 0, 8});
    RunFor(2.1f);
    EXPECT_FALSE(button->gameObject()->activeSelf());

    // The sensor's hook is static and outlives the manager. Asking for the instance now throws,
    // yet a touch that arrives through the hook must not let that exception out.
    engine::Object::DestroyImmediate(manager->gameObject());
    EXPECT_THROW((void)GC::MetroManager::Instance(), std::runtime_error);
    EXPECT_NO_THROW(Game::Character::CharacterSensor::TouchWhileWalking(*stationCollider));
}
