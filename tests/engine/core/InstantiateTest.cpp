/*
 * Checks what a copied object tree takes from its source: field values, references, active state,
 * component order and the concrete type of its transforms. Most tests build a template in the
 * world, instantiate it and compare pointers, because a reference inside the tree must lead to the
 * copy while one leading outside must stay as it was. A counter of wake-up calls shows whether
 * hooks ran on the template, on the live object and on the copy.
 */
#include "engine/scene/Instantiate.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ptr.h"
#include "engine/core/Transform.h"
#include "tests/support/SceneFixture.h"

#include <vector>

namespace {

using engine::GameObject;
using engine::Ptr;
using engine::Vector3;

class Linker : public engine::Component {
public:
    Ptr<GameObject> inner;
    Ptr<GameObject> outer;
    std::vector<Ptr<engine::Transform>> list;
    int setting = 0;
    int awakeCount = 0;
    void Awake() override { ++awakeCount; }
};

using InstantiateTest = testing_support::SceneFixture;

TEST_F(InstantiateTest, CopyRemapsInnerReferencesAndKeepsOuterOnes) {
    GameObject* outside = Create("Outside");
    GameObject* root = world().CreateTemplate("Crate");
    // Created in the template's own scene, so that the child belongs to the template and not to
    // the running scene.
    GameObject* lid = GameObject::Create("Lid", *root->scene());
    lid->transform()->SetParent(root->transform());
    lid->transform()->SetLocalPosition(Vector3(0, 1, 0));
    auto* linker = root->AddComponent<Linker>();
    linker->inner = lid;
    linker->outer = outside;
    // Mixes two inner references with an outer one, and one of them is the root itself, so
    // remapping is checked for each element of a container.
    linker->list = {lid->transform(), root->transform(), outside->transform()};
    linker->setting = 7;
    EXPECT_EQ(linker->awakeCount, 0) << "templates never run hooks";

    GameObject* copy = engine::Instantiate(root, Vector3(5, 0, 0), engine::Quaternion::identity);
    auto* copied = copy->GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_EQ(copied->setting, 7);
    EXPECT_EQ(copied->awakeCount, 1);
    GameObject* copiedLid = copy->transform()->Find("Lid")->gameObject();
    EXPECT_EQ(copied->inner.get(), copiedLid);
    EXPECT_EQ(copied->outer.get(), outside);
    ASSERT_EQ(copied->list.size(), 3u);
    EXPECT_EQ(copied->list[0].get(), copiedLid->transform());
    EXPECT_EQ(copied->list[1].get(), copy->transform());
    EXPECT_EQ(copied->list[2].get(), outside->transform());
    // The lid keeps its local offset (0, 1, 0) under a root placed at (5, 0, 0), which gives (5,
    // 1, 0).
    EXPECT_EQ(copiedLid->transform()->position(), Vector3(5, 1, 0));
    // The template itself is untouched.
    EXPECT_EQ(linker->inner.get(), lid);
}

TEST_F(InstantiateTest, CopyOfLiveObjectRunsAwakeAndCopiesActiveState) {
    GameObject* original = Create("Live");
    original->AddComponent<Linker>();
    GameObject* hidden = Create("Hidden");
    hidden->transform()->SetParent(original->transform());
    hidden->SetActive(false);
    // Added after the object was deactivated, so Awake does not run and the count stays 0. The
    // copy is inactive as well, so its count is also 0.
    hidden->AddComponent<Linker>();

    GameObject* copy = engine::Instantiate(original);
    // Field values are copied as they are (1), then the copy wakes once.
    EXPECT_EQ(copy->GetComponent<Linker>()->awakeCount, 2);
    GameObject* copiedHidden = copy->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(copiedHidden->activeSelf());
    EXPECT_EQ(copiedHidden->GetComponent<Linker>()->awakeCount, 0);
}

TEST_F(InstantiateTest, ComponentOverloadReturnsTheMatchingCopy) {
    GameObject* root = world().CreateTemplate("Two");
    root->AddComponent<Linker>()->setting = 1;
    // A second component of the same type, so the overload has to return the counterpart of the
    // one passed in; taking the first match by type would give setting 1.
    auto* second = root->AddComponent<Linker>();
    second->setting = 2;
    Linker* copy = engine::Instantiate(second);
    EXPECT_EQ(copy->setting, 2);
    EXPECT_NE(copy, second);
}

TEST_F(InstantiateTest, RegisteredTemplateIsBuiltOnceOnFirstUse) {
    int builds = 0;
    // Registering only stores the builder. It runs inside the first GetTemplate call, and later
    // calls return the same object, so the count stays at 1.
    world().RegisterTemplate("Box", [&](GameObject& root) {
        ++builds;
        root.AddComponent<Linker>()->setting = 3;
    });
    GameObject* a = world().GetTemplate("Box");
    GameObject* b = world().GetTemplate("Box");
    EXPECT_EQ(a, b);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(world().IsTemplate(a));
    // An unknown name yields null, so callers have to check the result before instantiating it.
    EXPECT_EQ(world().GetTemplate("Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Box"), nullptr) << "templates are outside every scene";
    EXPECT_EQ(engine::Instantiate(a)->GetComponent<Linker>()->setting, 3);
}

} // namespace

namespace {

// A transform kind of its own, as UI rectangles are.
class TaggedTransform : public engine::Transform {
public:
    int mark = 0;
};

TEST_F(InstantiateTest, CopyKeepsTheKindOfEveryTransform) {
    GameObject* root = world().CreateTemplate("Panel");
    root->AddComponent<TaggedTransform>()->mark = 4;
    GameObject* row = GameObject::Create("Row", *root->scene());
    row->AddComponent<TaggedTransform>()->mark = 5;
    // Parented after the tagged transforms are added, so that the link joins the transforms the
    // two objects end up with.
    row->transform()->SetParent(root->transform());
    GameObject* copy = engine::Instantiate(root);
    // The cast fails if copying creates a plain transform, and the mark then shows that the
    // derived class's own field was copied too.
    auto* copiedRoot = dynamic_cast<TaggedTransform*>(copy->transform());
    ASSERT_NE(copiedRoot, nullptr);
    EXPECT_EQ(copiedRoot->mark, 4);
    auto* copiedRow = dynamic_cast<TaggedTransform*>(copiedRoot->GetChild(0));
    ASSERT_NE(copiedRow, nullptr);
    EXPECT_EQ(copiedRow->mark, 5);
    // The row's parent must be the copied root; a link left pointing at the template would fail
    // here.
    EXPECT_EQ(copiedRow->parent(), copiedRoot);
}

} // namespace
