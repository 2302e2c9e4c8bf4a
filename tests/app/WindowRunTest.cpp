// Runs the built game in a window and reads back what it drew. The drawn run needs a display
// (CI gives it one under Xvfb and sets ROBOTCITY_WINDOW_TEST=1); without one it is skipped.

#include "engine/math/Color.h"
#include "engine/render/PngCodec.h"
#include "engine/window/WindowRenderer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome Start(const std::string& command) {
    Outcome run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class WindowRunTest : public testing::Test {
protected:
    WindowRunTest() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "robotcity-window-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder = pattern;
        }
    }
    ~WindowRunTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    [[nodiscard]] std::string Command(const std::string& options) const {
        return std::string("'") + ROBOTCITY_EXE + "' --data-dir '" + (folder / "data").string() +
               "' " + options;
    }

    std::filesystem::path folder;
};

// A pixel of the image, counted from the bottom left as the engine counts screen pixels.
engine::Color32 At(const engine::PngImage& image, int x, int y) {
    return image.pixels[static_cast<std::size_t>(y) * image.width + x];
}

// Within `tolerance` of the colour on every channel (GL drivers round differently).
testing::AssertionResult Near(const engine::Color32& pixel, const engine::Color& expected,
                              int tolerance = 3) {
    const auto channel = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    const int want[] = {channel(expected.r), channel(expected.g), channel(expected.b)};
    const int got[] = {pixel.r, pixel.g, pixel.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(want[i] - got[i]) > tolerance) {
            return testing::AssertionFailure()
                   << "pixel (" << got[0] << ", " << got[1] << ", " << got[2] << "), expected ("
                   << want[0] << ", " << want[1] << ", " << want[2] << ")";
        }
    }
    return testing::AssertionSuccess();
}

TEST_F(WindowRunTest, WithoutADisplayTheWindowIsAClearErrorAndNothingIsStored) {
    ASSERT_FALSE(folder.empty());
    const Outcome run =
        Start("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " + Command("--window"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("robotcity: cannot open a window: no display"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "prefs.txt"));
}

TEST_F(WindowRunTest, AScreenshotNeedsTheWindow) {
    ASSERT_FALSE(folder.empty());
    const Outcome run = Start(Command("--screenshot '" + (folder / "shot.png").string() + "'"));
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--screenshot needs --window"), std::string::npos) << run.output;
}

TEST_F(WindowRunTest, TheCityAndTheHudAreDrawnInTheWindow) {
    if (std::getenv("ROBOTCITY_WINDOW_TEST") == nullptr) {
        GTEST_SKIP() << "needs a display: set ROBOTCITY_WINDOW_TEST=1 under xvfb-run";
    }
    ASSERT_FALSE(folder.empty());
    // The first run tests the device before the game; the drawn run is a later one.
    const Outcome first = Start(Command("--accept-consent --seconds 12"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    ASSERT_NE(first.output.find("scene loaded: PerformanceDetecting"), std::string::npos)
        << first.output;
    const std::filesystem::path shot = folder / "shot.png";
    const Outcome run = Start(Command("--window --size 1280x720 --accept-consent --seconds 5 "
                                      "--screenshot '" +
                                      shot.string() + "'"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene loaded: Game"), std::string::npos) << run.output;
    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto image = engine::PngCodec::Decode(bytes);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    // The sky at the top, over the street ahead of the start, beside the player's head.
    EXPECT_TRUE(Near(At(*image, 900, 710), engine::WindowRenderer::SkyColor));
    // The player's robot in the middle, in front of the sky: its blue chest.
    const engine::Color32 chest = At(*image, 640, 680);
    EXPECT_GT(chest.b, chest.r + 60) << int(chest.r) << " " << int(chest.g) << " " << int(chest.b);
    EXPECT_FALSE(Near(chest, engine::WindowRenderer::SkyColor));
    // The ground below the player: its grey lit by the sun 50 degrees up (sin 50 = 0.766 of
    // its light on a flat face) and the ambient light.
    const float sun = std::sin(50.0f * 3.14159265f / 180.0f);
    const engine::Color ground(0.5f * (0.212f + sun), 0.5f * (0.227f + sun), 0.5f * (0.259f + sun),
                               1.0f);
    EXPECT_TRUE(Near(At(*image, 600, 100), ground));
    // The health bar, full and red, in its rectangle: 300 x 24 pinned 20 px from the top-left
    // corner.
    EXPECT_TRUE(Near(At(*image, 170, 720 - 20 - 12), engine::Color::red));
    EXPECT_TRUE(Near(At(*image, 25, 720 - 20 - 3), engine::Color::red));
    EXPECT_TRUE(Near(At(*image, 315, 720 - 20 - 21), engine::Color::red));
    // Just outside it, the sky again.
    EXPECT_TRUE(Near(At(*image, 330, 720 - 20 - 12), engine::WindowRenderer::SkyColor));
}

} // namespace
