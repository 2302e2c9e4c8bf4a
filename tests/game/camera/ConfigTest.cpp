/*
 * Checks how a camera configuration builds its tables of modes and parameters, blends between
 * modes, and takes values from outside. A component starts from the tables in code, then takes an
 * asset text on top, and an override file wins over that text. Loading is over when AddComponent
 * returns, so a test must register its text or file before it calls Make, and can read values
 * without a Step. Steps matter just for mode blends and the live window. The asset text and the
 * data path are global state, which the fixture puts back after a test.
 */
#include "tests/game/camera/CameraRig.h"

#include "engine/core/Resources.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Screen.h"
#include "engine/scene/Application.h"
#include "engine/scene/Instantiate.h"
#include "engine/serial/JsonPrinter.h"
#include "game/camera/IO.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace CameraTest {

namespace {

namespace fs = std::filesystem;
using Game::Character::Config::Config;

constexpr const char* AssetPath = "Config/TestConfig";

// Texts and folders a test sets are taken away again.
class ConfigTest : public CameraRigFixture {
protected:
    // A frame of 1/16 s is exact in binary, so adding up frame times brings no rounding and blend
    // values can be compared as floats.
    ConfigTest() : CameraRigFixture(Frames(1.0f / 16.0f)) {}
    // The asset text and data path outlive the fixture's world, so without this the next test
    // would load them. The error_code form of remove_all reports failure by value, because an
    // exception leaving a destructor would end the program.
    ~ConfigTest() override {
        engine::Resources::Remove(AssetPath);
        engine::Application::SetDataPath({});
        std::error_code ignored;
        if (!dataDir.empty()) {
            fs::remove_all(dataDir, ignored);
        }
    }

    // Each call makes a new object, so tests call it again to see what a newly started
    // configuration loads after a text or file has changed.
    TestConfig* Make() { return Create("Config")->AddComponent<TestConfig>(); }
    // A development data folder holding `text` as the override file of TestConfig.
    void OverrideFile(const std::string& text) {
        // One folder per fixture, made unique across processes: ctest runs tests side by side.
        if (dataDir.empty()) {
            // mkdtemp replaces the six X in place and so needs a writable buffer. dataDir is set
            // after it succeeds, which keeps the destructor from deleting a folder that was not
            // made here.
            std::string pattern = (fs::temp_directory_path() / "robotcity-config-XXXXXX").string();
            if (mkdtemp(pattern.data()) == nullptr) {
                throw std::runtime_error("cannot create a temporary folder");
            }
            dataDir = pattern;
        }
        // Must match the place below the data path where TestConfig looks for its override.
        // create_directories accepts folders that are already there, so a test can call
        // OverrideFile again to replace the text.
        const fs::path dir = dataDir / "Prefabs/Managers/GameCamera/Resources/Config";
        fs::create_directories(dir);
        Game::Character::Utils::IO::WriteTextFile((dir / "TestConfig.json").string(), text);
        engine::Application::SetDataPath(dataDir);
    }

    fs::path dataDir;
};

// A document as the serializer writes it: every value typed.
std::string Document(const std::string& mode, float fov) {
    return std::string(R"({")") + mode + R"(":{"FOV":{"$content":[{"$content":"Range","$type":)" +
           R"("System.String"},{"$content":)" + std::to_string(fov) +
           R"(,"$type":"System.Single"},0.0,100.0],"$type":"System.Object[]"}}})";
}

TEST_F(ConfigTest, ActiveModeBlendsTwicePerFrameItsOwnHookOnce) {
    Build(true);
    Step();
    Config* active = first->Configuration();
    ASSERT_NE(active, nullptr);
    // Belongs to no camera mode, so just its own hook blends it, while the other one is also
    // blended by the active mode.
    TestConfig* alone = Make();
    Step();
    first->SetCameraConfigMode("Aim");
    ASSERT_TRUE(alone->SetCameraMode("Aim"));
    Step();
    // FOV goes from 60 to 40 and reads 54.0625 after one blend step, 47.5 after two and 40 after
    // four. After one frame the active configuration has made two steps and the lone one a single
    // step; after the next frame they have made four and two.
    EXPECT_FLOAT_EQ(active->GetFloat("FOV"), 47.5f);
    // A bool does not blend: it has the value of "Aim" while the float is still on its way.
    EXPECT_TRUE(active->GetBool("Flag"));
    EXPECT_FLOAT_EQ(alone->GetFloat("FOV"), 54.0625f);
    Step();
    EXPECT_FLOAT_EQ(alone->GetFloat("FOV"), 47.5f);
    EXPECT_FLOAT_EQ(active->GetFloat("FOV"), 40.0f);
    Step(3);
    EXPECT_FLOAT_EQ(alone->GetFloat("FOV"), 40.0f);
}

TEST_F(ConfigTest, SwitchIsRefusedForTheCurrentModeOrAnUnknownOne) {
    TestConfig* config = Make();
    int starts = 0;
    // Added before the first attempt, so a refused switch that still announced itself would be
    // counted. The callback runs inside SetCameraMode, as the count is checked without a Step. It
    // holds a reference to a local, so the configuration must not switch again once the test body
    // has ended.
    config->TransitionStartCallback.Add([&starts](const std::string& from, const std::string& to) {
        EXPECT_EQ(from, "Default");
        EXPECT_EQ(to, "Aim");
        ++starts;
    });
    EXPECT_FALSE(config->SetCameraMode("Default"));
    EXPECT_FALSE(config->SetCameraMode("Nope"));
    EXPECT_TRUE(config->SetCameraMode("Aim"));
    EXPECT_FALSE(config->SetCameraMode("Aim"));
    EXPECT_EQ(starts, 1);
}

TEST_F(ConfigTest, GettersByModeAndByKey) {
    TestConfig* config = Make();
    // With one argument a getter reads the current mode and throws when the key is missing or has
    // another type. With a mode in front it returns a fallback instead: -1 for a missing float,
    // the zero vector for an unknown mode.
    EXPECT_EQ(config->GetFloat("FOV"), 60.0f);
    EXPECT_EQ(config->GetFloat("Aim", "FOV"), 40.0f);
    EXPECT_EQ(config->GetFloat("Aim", "Missing"), -1.0f);
    EXPECT_EQ(config->GetFloatMax("FOV"), 100.0f);
    EXPECT_EQ(config->GetVector3("Aim", "Offset"), engine::Vector3(0, 2, 0));
    EXPECT_EQ(config->GetVector3("Nope", "Offset"), engine::Vector3::zero);
    EXPECT_THROW((void)config->GetFloat("Missing"), std::out_of_range);
    EXPECT_THROW((void)config->GetFloat("Flag"), std::logic_error);
    // An option that is not in the list leaves the choice as it was, "Simple" here.
    config->SetSelection("Default", "Algo", std::string_view("Nothing"));
    EXPECT_EQ(*config->GetSelection("Algo"), "Simple");
    config->SetSelection("Default", "Algo", std::string_view("Volumetric"));
    EXPECT_EQ(*config->GetSelection("Algo"), "Volumetric");
    config->SetFloat("Nope", "FOV", 1.0f); // ignored
}

// Keys held by readers find what the name stands for now: in whichever table they read, and
// after keys or modes come and go.
TEST_F(ConfigTest, KeysReadWhatTheirNameStandsForNow) {
    using Game::Character::Config::Key;
    // The same key objects serve two configurations in different modes, so a place remembered for
    // one table must not be used for the other.
    const Key fov("FOV");
    const Key flag("Flag");
    const Key algo("Algo");
    const Key missing("Missing");
    TestConfig* one = Make();
    TestConfig* two = Make();
    ASSERT_TRUE(two->SetCameraMode("Aim"));
    // Ten frames are 0.625 s, enough for the blend to "Aim" to end; before that FOV would read
    // between 60 and 40.
    Step(10);
    for (int round = 0; round < 2; ++round) { // the second round reads through kept places
        EXPECT_EQ(one->GetFloat(fov), 60.0f);
        EXPECT_EQ(two->GetFloat(fov), 40.0f);
        EXPECT_FALSE(one->GetBool(flag));
        EXPECT_TRUE(two->GetBool(flag));
        EXPECT_EQ(*one->GetSelection(algo), "Simple");
        EXPECT_EQ(*two->GetSelection(algo), "Spherical");
        EXPECT_THROW((void)one->GetFloat(missing), std::out_of_range);
    }
    Config::ParamMap* aim = two->Params.Find("Aim");
    ASSERT_NE(aim, nullptr);
    // Changes the table behind the back of the configuration. "Algo" is read again afterwards to
    // show that losing a neighbour does not lead its key to a wrong entry.
    aim->Remove("Flag");
    EXPECT_FALSE(two->IsBool(flag));
    EXPECT_EQ(*two->GetSelection(algo), "Spherical");
    Config::AddBool(*aim, "Flag", true);
    EXPECT_TRUE(two->GetBool(flag));
    // "Aim" stays the current mode by name although its table is gone, so lookups find nothing.
    // The pointer aim must not be used from here on. When a mode of that name is added again, the
    // same keys read the new table, which has the values of "Default": false and "Simple".
    two->DeleteMode("Aim");
    EXPECT_FALSE(two->IsBool(flag));
    EXPECT_EQ(two->GetSelection(algo), nullptr);
    two->AddMode("Aim"); // clones of "Default"
    EXPECT_FALSE(two->GetBool(flag));
    EXPECT_EQ(*two->GetSelection(algo), "Simple");
    two->SetBool("Aim", "Flag", true);
    EXPECT_TRUE(two->GetBool(flag));
}

TEST_F(ConfigTest, AddedModeAndCopiesKeepTheirOwnValues) {
    TestConfig* config = Make();
    config->AddMode("Copy");
    // Find gives null for a missing mode; the 0 turns that into a failed comparison instead of a
    // crash.
    EXPECT_EQ(config->Transitions.Find("Copy") != nullptr ? *config->Transitions.Find("Copy") : 0,
              0.25f);
    ASSERT_NE(config->GetSelection("Copy", "Algo"), nullptr); // options are copied too
    EXPECT_EQ(*config->GetSelection("Copy", "Algo"), "Simple");
    EXPECT_THROW(config->AddMode("Copy"), std::invalid_argument);

    // The copy has to own its parameters: if the tables were shared, writing 10 to the original
    // would show up in the copy as well.
    auto* copy = engine::Instantiate(config);
    config->SetFloat("Default", "FOV", 10.0f);
    EXPECT_EQ(copy->GetFloat("Default", "FOV"), 60.0f);
}

TEST_F(ConfigTest, OverrideFileWinsOverTheAsset) {
    engine::Resources::AddText(AssetPath, Document("Default", 70.0f));
    EXPECT_EQ(Make()->GetFloat("FOV"), 70.0f);
    OverrideFile(Document("Default", 80.0f));
    // A second component is needed, as the first was loaded before the file existed. The file
    // gives 80 over the asset's 70, and "Aim" keeps 40 because neither text mentions it.
    TestConfig* config = Make();
    EXPECT_EQ(config->GetFloat("FOV"), 80.0f);
    EXPECT_EQ(config->GetFloat("Aim", "FOV"), 40.0f); // untouched code values stay
}

TEST_F(ConfigTest, DocumentOnlyModeSwitchesAtOnceWithTheMissingKeysOfTheFirstMode) {
    engine::Resources::AddText(AssetPath, Document("Extra", 30.0f));
    TestConfig* config = Make();
    // Two modes come from code and the document adds a third at the end, at index 2. The assertion
    // guards the At(2) below.
    ASSERT_EQ(config->Params.Size(), 3u);
    EXPECT_EQ(config->Params.At(2).first, "Extra");
    EXPECT_EQ(config->Transitions.Find("Extra"), nullptr);
    ASSERT_TRUE(config->SetCameraMode("Extra"));
    // Without a transition time there is no blend: one frame later FOV is 30 and not a value
    // between 60 and 30. The document gives "Extra" no Offset, so (0, 1, 0) is filled in from
    // "Default".
    Step();
    EXPECT_EQ(config->GetFloat("FOV"), 30.0f);
    EXPECT_EQ(config->GetVector3("Offset"), engine::Vector3(0, 1, 0));
}

TEST_F(ConfigTest, OverrideThatDoesNotParseKeepsTheCodeTables) {
    // The text breaks off inside an array, so nothing of it can be applied. That counts as a
    // warning and not as an error.
    engine::Resources::AddText(AssetPath, R"({"Default":{"FOV":["Range",1,0,)");
    TestConfig* config = Make();
    EXPECT_EQ(config->GetFloat("FOV"), 60.0f);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "does not parse"));
    EXPECT_EQ(log().Count(engine::LogLevel::Error), 0);
}

TEST_F(ConfigTest, BadParametersAreSkippedAndOtherTypesNeverBuilt) {
    // Entries are judged one by one. FOV has too few values and "Magic" is no known kind, so both
    // keep their code values, while the valid Offset beside them is applied. "Aim" names a foreign
    // type and keeps its table; the transition time is still read.
    engine::Resources::AddText(
        AssetPath,
        R"({"Default":{"FOV":["Range",1],"Flag":["Magic",true],"Offset":["Vector3",1,2,3]},)"
        R"("Aim":{"$type":"Game.Shop.Loadout"},"Transitions":{"Aim":0.5}})");
    TestConfig* config = Make();
    EXPECT_EQ(config->GetFloat("FOV"), 60.0f);
    EXPECT_FALSE(config->GetBool("Flag"));
    EXPECT_EQ(config->GetVector3("Offset"), engine::Vector3(1, 2, 3));
    EXPECT_EQ(*config->Transitions.Find("Aim"), 0.5f);
    EXPECT_EQ(config->GetFloat("Aim", "FOV"), 40.0f);
}

// Every mode's parameters as they would be written, and the transition times.
std::string Tables(const Config& config) {
    std::string text;
    for (const auto& [mode, params] : config.Params) {
        for (const auto& [key, param] : params) {
            text += mode + "/" + key + "=" +
                    engine::JsonPrinter::Print(engine::JsonValue(param->Serialize())) + "\n";
        }
    }
    for (const auto& [mode, seconds] : config.Transitions) {
        text += mode + ":" + std::to_string(seconds) + "\n";
    }
    return text;
}

struct RefusedOverride {
    const char* document;
    const char* named; // the mode and key the warning names, beside the file
};

TEST_F(ConfigTest, AnOverrideThatDoesNotReadIsRefusedOutLoudAndTheBuiltInValueStays) {
    // Taken while there is neither an asset text nor an override file, so it describes the tables
    // from code alone.
    const std::string builtIn = Tables(*Make());
    // The cases cover a wrong shape of the document, of a mode and of a value, a wrong kind for a
    // key, and numbers that are not finite. 1e300 is a valid double but too large for a float.
    const RefusedOverride cases[] = {
        {"[1,2,3]", "not an object"},
        {R"("Default")", "not an object"},
        {R"({"Default":5})", R"(mode "Default")"},
        {R"({"Default":{"FOV":["Range","abc",20,100]}})", R"(mode "Default", key "FOV")"},
        {R"({"Default":{"FOV":["Range",NaN,20,100]}})", R"(mode "Default", key "FOV")"},
        {R"({"Aim":{"FOV":["Range",40,20,1e300]}})", R"(mode "Aim", key "FOV")"},
        {R"({"Aim":{"Offset":["Vector3",0,Infinity,0]}})", R"(mode "Aim", key "Offset")"},
        {R"({"Default":{"Flag":["Bool","maybe"]}})", R"(mode "Default", key "Flag")"},
        {R"({"Default":{"Algo":["Selection","second","Simple"]}})",
         R"(mode "Default", key "Algo")"},
        {R"({"Default":{"FOV":["Bool",true]}})", R"(mode "Default", key "FOV")"},
        {R"({"Aim":{"FOV":["Range",[1],20,100]}})", R"(mode "Aim", key "FOV")"},
        {R"({"Transitions":{"Aim":"slow"}})", R"(mode "Transitions", key "Aim")"},
        {R"({"Transitions":{"Aim":NaN}})", R"(mode "Transitions", key "Aim")"},
    };
    for (const RefusedOverride& c : cases) {
        OverrideFile(c.document);
        // Clearing here makes the count of one hold for this case alone. That count is asserted
        // and not just expected, because back() on an empty log would be undefined.
        log().Clear();
        TestConfig* config = Make();
        EXPECT_EQ(Tables(*config), builtIn) << c.document;
        ASSERT_EQ(log().Count(engine::LogLevel::Warning), 1) << c.document;
        const std::string& warning = log().Entries().back().message;
        EXPECT_NE(warning.find(config->DefaultConfigPath()), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.named), std::string::npos) << warning;
    }

    // Numbers in texts and flags as numbers still read, as the documents write them.
    OverrideFile(R"({"Default":{"FOV":["Range"," 70",20,"100"],"Flag":["Bool",1]},)"
                 R"("Transitions":{"Aim":"0.5"}})");
    log().Clear();
    TestConfig* config = Make();
    // The text " 70" reads as 70 despite its leading space, the flag 1 as true and the text "0.5"
    // as half a second, with no warning for any of them.
    EXPECT_EQ(config->GetFloat("FOV"), 70.0f);
    EXPECT_TRUE(config->GetBool("Flag"));
    EXPECT_EQ(*config->Transitions.Find("Aim"), 0.5f);
    EXPECT_EQ(log().Count(engine::LogLevel::Warning), 0);
}

TEST_F(ConfigTest, SerializeWritesWhatDeserializeReads) {
    TestConfig* config = Make();
    config->SetFloat("Aim", "FOV", 33.5f);
    config->AddMode("Third");
    config->Transitions.Set("Aim", 0.75f);
    // Needed for the folder and the data path it sets up, which must be in place before
    // DefaultConfigPath is asked for. Serialize then writes the tables there, and back loads them
    // from the same place as it is created.
    OverrideFile("");
    config->Serialize(config->DefaultConfigPath());
    TestConfig* back = Make();
    ASSERT_EQ(back->Params.Size(), 3u);
    EXPECT_EQ(back->Params.At(2).first, "Third");
    EXPECT_EQ(back->GetFloat("Aim", "FOV"), 33.5f);
    EXPECT_EQ(*back->GetSelection("Aim", "Algo"), "Spherical");
    EXPECT_EQ(*back->Transitions.Find("Aim"), 0.75f);
}

TEST_F(ConfigTest, LiveWindowDrawsNoSelectionRow) {
    engine::Screen::SetResolution(800, 600);
    TestConfig* config = Make();
    config->EnableLiveGUI(true);
    Step();
    const auto& drawn = engine::GuiSystem::Of(world()).lastRepaint();
    // Finding the window proves that the interface was drawn at all; without it, the missing
    // option text would prove nothing.
    bool window = false;
    bool option = false;
    for (const engine::GuiDrawCall& call : drawn) {
        window = window || (call.kind == engine::GuiDrawKind::Window && call.text == "Live GUI");
        option = option || call.text == "Volumetric";
    }
    EXPECT_TRUE(window);
    EXPECT_FALSE(option) << "a selection's options are not drawn";
    EXPECT_EQ(*config->GetSelection("Default", "Algo"), "Simple");
}

} // namespace

} // namespace CameraTest
