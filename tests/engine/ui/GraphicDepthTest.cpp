#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "tests/engine/ui/UiFixture.h"

#include <vector>

namespace ui_testing {

using namespace engine;

// The draw order is kept between calls; every change below must show in the next call.
class GraphicDepthTest : public UiFixture {
protected:
    GraphicDepthTest() {
        a = MakeImage("A", nullptr, {}, {10, 10});
        b = MakeImage("B", nullptr, {}, {10, 10});
        c = MakeImage("C", nullptr, {}, {10, 10});
    }

    std::vector<int> Depths() const { return {a->depth(), b->depth(), c->depth()}; }

    ui::Image* a = nullptr;
    ui::Image* b = nullptr;
    ui::Image* c = nullptr;
};

TEST_F(GraphicDepthTest, AReorderedOrReparentedGraphicGetsItsNewDepth) {
    EXPECT_EQ(Depths(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Depths(), (std::vector<int>{0, 1, 2})); // asked again: the kept answer

    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(Depths(), (std::vector<int>{1, 2, 0}));

    a->transform()->SetSiblingIndex(2);
    EXPECT_EQ(Depths(), (std::vector<int>{2, 1, 0}));

    // Under B: drawn right after B, before whatever follows B.
    a->transform()->SetParent(b->transform(), false);
    EXPECT_EQ(Depths(), (std::vector<int>{2, 1, 0}));
    c->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(Depths(), (std::vector<int>{1, 0, 2}));

    // Out of the canvas, with C under it: neither has a depth; B is alone.
    a->transform()->SetParent(nullptr, false);
    EXPECT_EQ(Depths(), (std::vector<int>{-1, 0, -1}));
}

TEST_F(GraphicDepthTest, SwitchingGraphicsObjectsOrCanvasesOnOrOffMovesTheDepths) {
    EXPECT_EQ(Depths(), (std::vector<int>{0, 1, 2}));

    a->SetEnabled(false);
    EXPECT_EQ(Depths(), (std::vector<int>{-1, 0, 1}));
    a->SetEnabled(true);
    EXPECT_EQ(Depths(), (std::vector<int>{0, 1, 2}));

    b->gameObject()->SetActive(false);
    EXPECT_EQ(Depths(), (std::vector<int>{0, -1, 1}));
    b->gameObject()->SetActive(true);
    EXPECT_EQ(Depths(), (std::vector<int>{0, 1, 2}));

    // A graphic added before the others pushes them back.
    auto* first = MakeImage("First", nullptr, {}, {10, 10});
    first->transform()->SetAsFirstSibling();
    EXPECT_EQ(first->depth(), 0);
    EXPECT_EQ(Depths(), (std::vector<int>{1, 2, 3}));
    auto* extra = b->gameObject()->AddComponent<ui::Image>();
    EXPECT_EQ(extra->depth(), 3);
    EXPECT_EQ(c->depth(), 4);

    // Without a canvas nothing has a depth; with it back the order is as before.
    canvas->SetEnabled(false);
    EXPECT_EQ(Depths(), (std::vector<int>{-1, -1, -1}));
    canvas->SetEnabled(true);
    EXPECT_EQ(Depths(), (std::vector<int>{1, 2, 4}));
}

} // namespace ui_testing
