#include "engine/scene/Application.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplicationTest, DevelopmentDataFolderIsEmptyUntilSet) {
    EXPECT_TRUE(engine::Application::dataPath().empty());
    engine::Application::SetDataPath("/tmp/robotcity-dev");
    EXPECT_EQ(engine::Application::dataPath(), "/tmp/robotcity-dev");
    engine::Application::SetDataPath({});
    EXPECT_TRUE(engine::Application::dataPath().empty());
}

} // namespace
