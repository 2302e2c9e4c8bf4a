/*
 * Checks a manager that divides a 10 by 10 grid of 100 m sectors, centred on the origin, into
 * active and inactive ones around a viewer. A sector's index is its x cell plus ten times its z
 * cell. Tests place a camera, start the manager, move the camera and step to the next update,
 * which compares positions, changes the active set and picks the next interval from the speed. Two
 * listeners record the announced sets in the fixture.
 */
#include "game/core/SectorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneFixture.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using engine::Vector3;

// Works on its own copy, so the recorded lists keep their order. It is used where a test cares
// which sectors are present and not how they are ordered.
std::vector<int> Sorted(std::vector<int> sectors) {
    std::sort(sectors.begin(), sectors.end());
    return sectors;
}

class SectorManagerTest : public testing_support::SceneFixture {
protected:
    // Quarter-second physics steps, one per frame: standing, the updates come at steps 1, 9.
    SectorManagerTest() : SceneFixture(Frames(0.25f, 0.25f)) {}

    // The camera must exist when the manager wakes.
    SectorManager& Start(Vector3 viewer) {
        engine::GameObject* camera = Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->transform()->SetPosition(viewer);
        viewerTransform = camera->transform();
        manager = Create("SectorManager")->AddComponent<SectorManager>();
        // The listeners join after the manager has been added, so the records hold just what is
        // announced from here on.
        manager->AddOnActivateListener(
            [this](const std::vector<int>& s) { activated.push_back(s); });
        manager->AddOnDeactivateListener(
            [this](const std::vector<int>& s) { deactivated.push_back(s); });
        return *manager;
    }
    void MoveViewer(Vector3 to) { viewerTransform->SetPosition(to); }

    engine::Transform* viewerTransform = nullptr;
    SectorManager* manager = nullptr;
    std::vector<std::vector<int>> activated;
    std::vector<std::vector<int>> deactivated;
};

TEST_F(SectorManagerTest, PositionsMapToSectorIndices) {
    SectorManager& grid = Start({50, 0, 50});
    struct Case {
        Vector3 position;
        int sector;
        bool logged;
    };
    const Case cases[] = {
        {{-500, 0, -500}, 0, false}, {{-499, 7, 499}, 90, false}, {{0, 0, 0}, 55, false},
        {{500, 0, 0}, -1, false},    {{501, 0, 0}, -1, true},     {{0, 0, -500.5f}, -1, true},
    };
    for (const Case& c : cases) {
        log().Clear();
        // For (-499, 7, 499) the cells are x 0 and z 9, giving 90; the height plays no part. The
        // upper edge differs from the lower: -500 lies in sector 0, while exactly 500 gives -1
        // without a log entry.
        EXPECT_EQ(grid.GetSector(c.position), c.sector) << c.position.x << "," << c.position.z;
        EXPECT_EQ(log().Contains(engine::LogLevel::Error, "Out of sector net for Position: "),
                  c.logged);
    }
    EXPECT_TRUE(log().Contains("Out of sector net for Position: (0.0, 0.0, -500.5)"));
}

TEST_F(SectorManagerTest, NeighboursComeInOrderWithTheCentreLast) {
    SectorManager& grid = Start({50, 0, 50});
    EXPECT_EQ(grid.GetAroundSectors(0), (std::vector<int>{10, 1, 11, 0}));
    // The neighbours run column by column in x, with z rising inside a column: 44, 54, 64, then
    // 45, 65, then 46, 56, 66.
    EXPECT_EQ(grid.GetAroundSectors(55), (std::vector<int>{44, 54, 64, 45, 65, 46, 56, 66, 55}));
    // Sector 5 lies on the lower z edge, so three columns and two rows remain.
    EXPECT_EQ(grid.GetAroundSectors(5).size(), 6u);
    EXPECT_TRUE(grid.GetAroundSectors(100).empty());
    EXPECT_TRUE(grid.GetAroundSectors(-1).empty());
    EXPECT_EQ(grid.GetSectorCenter(55), Vector3(50, 0, 50));
    // Sector 34 is 4 cells along x and 3 along z from sector 0, and the straight line between them
    // is 5.
    EXPECT_FLOAT_EQ(grid.DistanceInSectors(0, 34), 5.0f);
}

TEST_F(SectorManagerTest, TheFirstSetIsNotAnnouncedAndListsTheViewerTwice) {
    SectorManager& grid = Start({50, 0, 50});
    Step();
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(deactivated.empty());
    const std::vector<int> all = grid.GetAllActiveSectors();
    // Nine sectors in the block around 55, plus the viewer's own sector a second time.
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(std::count(all.begin(), all.end(), 55), 2);
    // This point falls in sector 66, the block's far corner; x = 201 below is already in column 7.
    EXPECT_TRUE(grid.IsInActiveSector({199, 0, 149}));
    EXPECT_FALSE(grid.IsInActiveSector({201, 0, 50}));
}

TEST_F(SectorManagerTest, StepIntoTheNextSectorSwapsAColumnAndHalvesTheInterval) {
    SectorManager& grid = Start({95, 0, 50});
    Step();                   // first update: standing, next one 2 s later
    MoveViewer({105, 0, 50}); // 10 m in 2 s
    // Eight steps of 0.25 s make the 2 s up to the next update. The viewer moved 10 m in that
    // time, so its speed is 5 m/s and the interval becomes 1 s.
    Step(8);
    ASSERT_EQ(activated.size(), 1u);
    // The block moves from columns 4 to 6 to columns 5 to 7, so the announcements carry the
    // difference and not the whole set.
    EXPECT_EQ(Sorted(activated[0]), (std::vector<int>{47, 57, 67}));
    EXPECT_EQ(Sorted(deactivated[0]), (std::vector<int>{44, 54, 64}));
    EXPECT_FLOAT_EQ(grid.sectorUpdateProc->UpdateTime(), 1.0f);
    EXPECT_EQ(grid.viewerSector, 56);
}

TEST_F(SectorManagerTest, FastViewerAddsTheBlockAheadAndDoublesTheDynamicSize) {
    SectorManager& grid = Start({-5, 0, 50}); // sector 54
    Step();
    MoveViewer({35, 0, 50}); // into 55 at 20 m/s towards +x
    Step(8);
    std::vector<int> expected;
    for (int z = 4; z <= 6; ++z) {
        // Columns 4 to 6 are the normal block around 55; column 7 is the extra part ahead of the
        // viewer.
        for (int x = 4; x <= 7; ++x) {
            expected.push_back(x + 10 * z);
        }
    }
    EXPECT_EQ(Sorted(grid.activeSectors), expected);
    EXPECT_TRUE(grid.IsExtraSectors());
    EXPECT_FLOAT_EQ(grid.DynamicSectorSize(), 200.0f);
    EXPECT_FLOAT_EQ(grid.sectorUpdateProc->UpdateTime(), 0.4f);
}

TEST_F(SectorManagerTest, IntervalShrinksWithSpeed) {
    struct Case {
        float metres; // moved during the first update's one-second window
        float interval;
    };
    // The intervals fit 10 / (5 + speed): at 15 m/s that is 10 / 20 = 0.5. At 0.05 m/s it would
    // give about 1.98, but 2.0 is expected, so such a slow drift counts as standing.
    const Case cases[] = {{0, 2.0f}, {0.05f, 2.0f}, {5, 1.0f}, {15, 0.5f}, {20, 0.4f}};
    for (const Case& c : cases) {
        SectorManager& grid = Start({50, 0, 50});
        // The height changes by 3 in each case, even where metres is 0, so vertical movement must
        // not count as speed.
        MoveViewer({50 + c.metres, 3, 50});
        grid.SectorStatusUpdate();
        EXPECT_FLOAT_EQ(grid.sectorUpdateProc->UpdateTime(), c.interval) << c.metres;
        // Both objects go before the next round, so that Start again works with a single manager
        // and a single main camera.
        engine::Object::DestroyImmediate(grid.gameObject());
        engine::Object::DestroyImmediate(viewerTransform->gameObject());
    }
}

TEST_F(SectorManagerTest, DeathDropsEverySectorThenRebuildsTheSet) {
    SectorManager& grid = Start({95, 0, 50});
    Step();
    grid.PlayerDieEvent();
    // The death takes effect at the next update, which empties the set and announces the dropped
    // sectors without activating new ones.
    Step(8); // the next update
    ASSERT_EQ(deactivated.size(), 1u);
    EXPECT_EQ(Sorted(deactivated[0]), Sorted(grid.GetAroundSectors(55)));
    EXPECT_TRUE(activated.empty());
    EXPECT_TRUE(grid.activeSectors.empty());

    MoveViewer({105, 0, 50});
    Step(8); // the one after: announces the set around the new position
    ASSERT_EQ(activated.size(), 1u);
    // The set was empty before this update, so the whole block around 56 is announced, including
    // sectors that were active before the death.
    EXPECT_EQ(Sorted(activated[0]), Sorted(grid.GetAroundSectors(56)));
}

TEST_F(SectorManagerTest, ViewerOutsideTheGridMakesNothingInsideActive) {
    SectorManager& grid = Start({700, 0, 0});
    EXPECT_EQ(grid.viewerSector, -1);
    EXPECT_TRUE(grid.GetAllActiveSectors().empty());
    EXPECT_TRUE(grid.IsInActiveSector({800, 0, 0})) << "outside too: its -1 is the viewer's";
    EXPECT_FALSE(grid.IsInActiveSector({0, 0, 0}));
    Step();
    // Here the first update does announce a set, though an empty one, so a listener must cope with
    // an empty list.
    ASSERT_EQ(activated.size(), 1u);
    EXPECT_TRUE(activated[0].empty());
}

TEST_F(SectorManagerTest, InstanceThrowsWhenNoManagerIsSet) {
    // Start is not called in this test, so there is no manager to find.
    try {
        (void)SectorManager::Instance();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SectorManager is not initialized");
    }
}

} // namespace
