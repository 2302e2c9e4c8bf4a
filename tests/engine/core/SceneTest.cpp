/*
 * Drives scene loading, unloading and object freeing through a fixture whose world has three
 * registered scenes and whose listeners note the name of each scene loaded or unloaded. LoadScene
 * and LoadSceneAsync only queue a request that the next Step carries out, while LoadSceneNow and
 * UnloadSceneAsync take effect before they return, so the tests step only after the first two.
 * Builders run during a load and fill in components ahead of Awake. The last test also follows the
 * order in which objects are freed, through a pointer to a list that its recorder components
 * share.
 */
#include "engine/scene/Scene.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ptr;
using engine::Scene;
using engine::SceneManager;

// Reads its settings in Awake, as scene data is read: the builder must set them first.
class Marker : public engine::Component {
public:
    int value = 0;
    // Starts at -1, which no builder sets, so an Awake that never ran can be told from one that
    // ran too early and saw 0.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
};

// Null keeps the recorders silent. The one test that sets it points it at a local list, so it must
// be null again before that list goes.
std::vector<std::string>* freed = nullptr;

// Notes its object's name when freed, to see the order objects go in.
class FreeRecorder : public engine::Component {
public:
    // A copy of the object's name, so the destructor need not ask an owner that is itself being
    // freed.
    std::string name;
    FreeRecorder() = default;
    // A copy would note the same name a second time when it died.
    FreeRecorder(const FreeRecorder&) = delete;
    FreeRecorder& operator=(const FreeRecorder&) = delete;
    ~FreeRecorder() override {
        if (freed != nullptr) {
            freed->push_back(name);
        }
    }
};

class SceneTest : public testing_support::SceneFixture {
protected:
    // The order of registration sets the build indexes: Boot is 0, Menu 1 and Overlay 2.
    SceneTest() {
        world().RegisterScene("Boot", [](Scene& scene) {
            GameObject::Create("BootObject", scene)->AddComponent<Marker>()->value = 1;
        });
        world().RegisterScene("Menu", [](Scene& scene) {
            GameObject::Create("MenuObject", scene)->AddComponent<Marker>()->value = 2;
        });
        world().RegisterScene("Overlay",
                              [](Scene& scene) { GameObject::Create("OverlayObject", scene); });
        // The names are copied out as strings, because an unloaded scene can't be asked for its
        // name later.
        world().sceneLoaded.Add(
            [this](Scene* scene, LoadSceneMode) { loads.push_back(scene->name()); });
        world().sceneUnloaded.Add([this](Scene* scene) { unloads.push_back(scene->name()); });
    }
    std::vector<std::string> loads;
    std::vector<std::string> unloads;
};

TEST_F(SceneTest, BuildersSetFieldsBeforeAwakeAndBuildIndexFollowsRegistration) {
    EXPECT_EQ(world().BuildIndexOf("Menu"), 1);
    EXPECT_EQ(world().SceneNameAt(0), "Boot");
    SceneManager::LoadScene(0);
    EXPECT_TRUE(loads.empty()) << "loads complete inside the frame";
    Step();
    EXPECT_EQ(loads, (std::vector<std::string>{"Boot"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Boot");
    // The builder stores 1 after AddComponent returns. Had Awake run inside AddComponent, it would
    // have seen the default 0.
    EXPECT_EQ(GameObject::Find("BootObject")->GetComponent<Marker>()->seenInAwake, 1);
}

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsDontDestroyOnLoad) {
    world().LoadSceneNow("Boot");
    GameObject* keeper = Create("Keeper");
    engine::Object::DontDestroyOnLoad(keeper);
    // Ptr tests false once its object is destroyed; a raw pointer would give no sign of that.
    Ptr<GameObject> bootObject(GameObject::Find("BootObject"));
    SceneManager::LoadScene("Menu");
    Step();
    EXPECT_FALSE(bootObject);
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_NE(GameObject::Find("MenuObject"), nullptr);
    // Two single loads, two unloads: loading Boot replaces the fixture's starting scene, Untitled,
    // and loading Menu then replaces Boot.
    EXPECT_EQ(unloads, (std::vector<std::string>{"Untitled", "Boot"}));
    // Wherever Keeper now lives, that place isn't counted as a loaded scene.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    world().LoadSceneNow("Menu");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    EXPECT_NE(GameObject::Find("OverlayObject"), nullptr);
    SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Overlay"));
    // No Step comes in between: the unload has already freed the scene's objects when the call
    // returns.
    EXPECT_EQ(GameObject::Find("OverlayObject"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto operation = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(operation);
    // Must be cleared before the first Step, or the load could finish there and leave nothing to
    // hold.
    operation->allowSceneActivation = false;
    int completions = 0;
    operation->completed.Add([&](engine::AsyncOperation&) { ++completions; });
    // Ten frames are far more than the load needs, as one Step is enough once it is allowed, so
    // what stops it at 0.9 is the flag alone.
    Step(10);
    EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
    EXPECT_FALSE(operation->isDone());
    EXPECT_TRUE(loads.empty());
    operation->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loads, (std::vector<std::string>{"Menu"}));
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithASingleLoad) {
    // Gives the clock a full second to lose; without it, a reading near 0 after the load would
    // prove little.
    RunFor(1.0f);
    SceneManager::LoadScene("Menu");
    Step();
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.0f, 1e-5f);
    RunFor(0.5f);
    EXPECT_NEAR(engine::Time::timeSinceLevelLoad(), 0.5f, 0.02f);
}

TEST_F(SceneTest, UnknownSceneIsReportedAndNothingChanges) {
    SceneManager::LoadScene("Nowhere");
    // Only indexes 0 to 2 are registered. A bad index gives a null operation at once, so callers
    // must test the result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync(42), nullptr);
    Step();
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, ChildOfDontDestroyOnLoadRequestIsRefused) {
    GameObject* parent = Create("Parent");
    GameObject* child = Create("Child");
    child->transform()->SetParent(parent->transform());
    engine::Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "DontDestroyOnLoad only works"));
    // The refused request leaves the child beside its parent, as a hierarchy can't be split over
    // two scenes.
    EXPECT_EQ(child->scene(), parent->scene());
}

// Turns objects into names, so a wrong order shows up as a readable list and not as addresses.
std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* object : objects) {
        out.push_back(object->name());
    }
    return out;
}

// Freeing leaves the survivors, and what the scene queries find first, in creation order,
// through many removals and across a move to another scene; a batch is freed in list order.
TEST_F(SceneTest, FreeingKeepsTheObjectOrderTheQueriesSee) {
    std::vector<std::string> freedNames;
    freed = &freedNames;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) {
        std::string name = "n";
        name += std::to_string(i);
        GameObject* object = Create(name);
        object->SetTag("Crowd");
        object->AddComponent<FreeRecorder>()->name = object->name();
        objects.push_back(object);
    }
    Scene* scene = objects[0]->scene();
    // The scene may hold objects besides these twelve, so later counts are taken relative to this
    // one.
    const std::size_t before = scene->objectCount();
    // A subtree listed out of its scene order: children made before their parent.
    objects[5]->transform()->SetParent(objects[9]->transform());
    objects[2]->transform()->SetParent(objects[9]->transform());
    engine::Object::Destroy(objects[9]);
    Step();
    // n5 was attached before n2 and both hang under n9, yet they go in creation order: neither the
    // order of attachment nor parent first decides it.
    EXPECT_EQ(freedNames, (std::vector<std::string>{"n2", "n5", "n9"}));
    EXPECT_EQ(GameObject::FindWithTag("Crowd")->name(), "n0");
    EXPECT_EQ(GameObject::Find("n3"), objects[3]);

    // Enough removals to pack the list, then more objects after the packing.
    for (int i : {0, 1, 3, 4, 6}) {
        engine::Object::Destroy(objects[static_cast<std::size_t>(i)]);
    }
    Step();
    // Three went with the subtree and five just now, which leaves n7, n8, n10 and n11 of the
    // twelve.
    EXPECT_EQ(scene->objectCount(), before - 8);
    GameObject* late = Create("late");
    late->SetTag("Crowd");
    EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag("Crowd")),
              (std::vector<std::string>{"n7", "n8", "n10", "n11", "late"}));
    EXPECT_EQ(GameObject::FindWithTag("Crowd"), objects[7]);

    // Moved under an object of another scene, then freed from there.
    world().LoadSceneNow("Overlay", LoadSceneMode::Additive);
    GameObject* overlay = GameObject::Find("OverlayObject");
    ASSERT_NE(overlay, nullptr);
    objects[8]->transform()->SetParent(overlay->transform());
    EXPECT_EQ(objects[8]->scene(), overlay->scene());
    // The move takes n8 out of the first scene's list, so it now follows even the later-made
    // "late", while the others keep their places.
    EXPECT_EQ(Names(GameObject::FindGameObjectsWithTag("Crowd")),
              (std::vector<std::string>{"n7", "n10", "n11", "late", "n8"}));
    freedNames.clear();
    SceneManager::UnloadSceneAsync(overlay->scene());
    EXPECT_EQ(freedNames, (std::vector<std::string>{"n8"}));
    // Still eight fewer: "late" added one and the move of n8 took one away. Unloading the other
    // scene changes nothing here.
    EXPECT_EQ(scene->objectCount(), before - 8);
    EXPECT_EQ(GameObject::Find("n8"), nullptr);
    EXPECT_EQ(GameObject::Find("n10"), objects[10]);
    // n7, n10 and n11 are still alive and are freed after this function returns, when freedNames
    // no longer exists.
    freed = nullptr;
}

} // namespace
