/*
 * Checks that the helper reports a repeated ask within one frame and starts afresh in the next.
 */
#include "game/core/OneFrameFixedUpdate.h"

#include "tests/support/SceneFixture.h"

namespace {

using OneFrameFixedUpdateTest = testing_support::SceneFixture;

TEST_F(OneFrameFixedUpdateTest, SecondAskInTheSameFrameIsTheSameFrame) {
    OneFrameFixedUpdate once;
    EXPECT_FALSE(once.IsSameFrame());
    EXPECT_TRUE(once.IsSameFrame());
    Step();
    EXPECT_FALSE(once.IsSameFrame());
}

TEST_F(OneFrameFixedUpdateTest, CountingThreeAsksInOneFrameLeavesThree) {
    OneFrameFixedUpdate once;
    for (int i = 0; i < 3; ++i) {
        (void)once.IsSameFrameCountFrame();
    }
    EXPECT_EQ(once.FixedCounts(), 3);
    Step();
    EXPECT_FALSE(once.IsSameFrameCountFrame());
    // The new frame's first ask restarts the count at 1 instead of carrying on to 4.
    EXPECT_EQ(once.FixedCounts(), 1);
}

} // namespace
