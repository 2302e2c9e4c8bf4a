/*
 * Exercises the path-keyed store of text and data assets. Text is stored directly, while data
 * assets are registered as factories, built on first load and shared by later loads of the same
 * path. The store is static, so each test removes what it registered to keep it from the others.
 */
#include "engine/core/Resources.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

TEST(ResourcesTest, TextAssetsLoadByPathWithoutExtension) {
    engine::Resources::AddText("Config/ProbeConfig", "{ \"a\": 1 }");
    const engine::TextAsset* asset = engine::Resources::LoadText("Config/ProbeConfig");
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name, "ProbeConfig");
    EXPECT_EQ(asset->text, "{ \"a\": 1 }");
    EXPECT_EQ(engine::Resources::LoadText("Config/Missing"), nullptr);
    // The argument is matched as a plain prefix, not as a folder: "Config/Probe" finds
    // "Config/ProbeConfig".
    EXPECT_EQ(engine::Resources::Paths("Config/Probe"),
              (std::vector<std::string>{"Config/ProbeConfig"}));
    engine::Resources::Remove("Config/ProbeConfig");
    EXPECT_EQ(engine::Resources::LoadText("Config/ProbeConfig"), nullptr);
}

} // namespace

namespace {

// Stands in for saved completion counts, read by the configuration when it loads.
std::map<std::string, int>& SavedCompletions() {
    static std::map<std::string, int> saved;
    return saved;
}

// Stands in for a mission configuration: its completion count comes from the saved values
// each time it is enabled.
class MissionConfig : public engine::DataAsset {
public:
    std::string missionId = "mission_1";
    int CompleteCount = 0;
    int enables = 0;

    void OnEnable() override {
        ++enables;
        // An id with no saved value is inserted by operator[] and reads as 0.
        CompleteCount = SavedCompletions()[missionId];
    }
};

class OtherAsset : public engine::DataAsset {};

TEST(ResourcesTest, DataAssetsLoadOnceAndRunTheirLoadHook) {
    SavedCompletions()["mission_1"] = 3;
    int made = 0;
    // The factory refers to the local counter, so the entry has to be removed before the test
    // returns.
    engine::Resources::AddData("Missions/Mission1", [&made] {
        ++made;
        return std::make_shared<MissionConfig>();
    });
    const auto first = engine::Resources::Load<MissionConfig>("Missions/Mission1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Mission1");
    EXPECT_EQ(first->CompleteCount, 3);
    // The saved value changes between the loads. Had the second load run OnEnable again, the count
    // would be 4 instead of 3.
    SavedCompletions()["mission_1"] = 4;
    const auto second = engine::Resources::Load<MissionConfig>("Missions/Mission1");
    EXPECT_EQ(second, first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first->enables, 1);
    EXPECT_EQ(first->CompleteCount, 3);
    engine::Resources::Remove("Missions/Mission1");
}

TEST(ResourcesTest, MissingOrMistypedDataAssetsAreNullWithAnError) {
    engine::LogCapture log;
    EXPECT_EQ(engine::Resources::Load<MissionConfig>("Missions/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no data asset at \"Missions/Missing\""));
    engine::Resources::AddData("Missions/Other", [] { return std::make_shared<OtherAsset>(); });
    // A wrong type gives null and an error, without discarding the registered entry.
    EXPECT_EQ(engine::Resources::Load<MissionConfig>("Missions/Other"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not of the type asked for"));
    // The asset itself is still there for those asking for its own type.
    EXPECT_NE(engine::Resources::Load<OtherAsset>("Missions/Other"), nullptr);
    engine::Resources::Remove("Missions/Other");
}

} // namespace
