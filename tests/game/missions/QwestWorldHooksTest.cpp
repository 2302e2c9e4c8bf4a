/*
 * Checks that ShowMapMarkIcon switches the map icon of an object carrying a MarkForMiniMap off and
 * on, and leaves the scene as it was for an object without one or for null. The fixture builds a
 * MiniMap with its rect and target, then one mark with a sprite. Each test steps the scene first,
 * calls the hook, and reads the outcome back from the mark: its drawing flag, icon alpha and icon
 * position.
 */
#include "game/missions/QwestWorldHooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/city/MarkForMiniMap.h"
#include "game/city/MiniMap.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::GameObject;

// A map over a 600 m city and a drawn quest mark at the origin.
class QwestWorldHooksTest : public testing_support::SceneFixture {
protected:
    QwestWorldHooksTest() {
        engine::World::ConstructionScope scope(world());
        GameObject* object = Create("MiniMap");
        auto* map = object->AddComponent<MiniMap>();
        auto* rect = Create("WorldSpace")->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({600, 600});
        rect->SetPosition({0, -100, 0});
        map->WorldSpace = rect;
        map->Target = Create("Player");
        owner = Create("QuestMark");
        mark = owner->AddComponent<MarkForMiniMap>();
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        mark->IconImage = engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4));
    }

    QwestWorldHooks hooks;
    GameObject* owner = nullptr;
    MarkForMiniMap* mark = nullptr;
};

TEST_F(QwestWorldHooksTest, TheHubShowsAndHidesTheIconOfAMarkObject) {
    Step();
    ASSERT_NE(mark->IconRenderer(), nullptr);
    ASSERT_TRUE(mark->Drawing());

    hooks.ShowMapMarkIcon(owner, false);
    EXPECT_FALSE(mark->Drawing());
    EXPECT_EQ(mark->IconRenderer()->color().a, 0.0f);
    // A hidden icon stays where it was while its owner moves.
    owner->transform()->SetPosition({30, 0, 40});
    Step();
    EXPECT_NE(mark->DrawedIcon()->transform()->position().x, 30.0f);

    hooks.ShowMapMarkIcon(owner, true);
    EXPECT_TRUE(mark->Drawing());
    EXPECT_EQ(mark->IconRenderer()->color().a, 1.0f);
    // Flag and alpha change within the call, but the position is read after a step: the icon then
    // stands at x 30, z 40, where its owner went while it was hidden.
    Step();
    EXPECT_EQ(mark->DrawedIcon()->transform()->position().x, 30.0f);
    EXPECT_EQ(mark->DrawedIcon()->transform()->position().z, 40.0f);
}

TEST_F(QwestWorldHooksTest, AnObjectWithoutAMarkOrNoObjectIsLeftAlone) {
    Step();
    GameObject* plain = Create("Plain");
    hooks.ShowMapMarkIcon(plain, false);
    hooks.ShowMapMarkIcon(nullptr, false);
    // The fixture's mark is in the same scene, so its unchanged flag and alpha show that neither
    // call reached it.
    EXPECT_TRUE(mark->Drawing());
    EXPECT_EQ(mark->IconRenderer()->color().a, 1.0f);
}

} // namespace
