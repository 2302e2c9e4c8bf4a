#include "engine/core/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourcesTest, TextAssetsLoadByPathWithoutExtension) {
    engine::Resources::AddText("Config/ProbeConfig", "{ \"a\": 1 }");
    const engine::TextAsset* asset = engine::Resources::LoadText("Config/ProbeConfig");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name, "ProbeConfig");
    EXPECT_EQ(asset->text, "{ \"a\": 1 }");
    EXPECT_EQ(engine::Resources::LoadText("Config/Missing"), nullptr);
    EXPECT_EQ(engine::Resources::Paths("Config/Probe"),
              (std::vector<std::string>{"Config/ProbeConfig"}));
    engine::Resources::Remove("Config/ProbeConfig");
    EXPECT_EQ(engine::Resources::LoadText("Config/ProbeConfig"), nullptr);
}

} // namespace
