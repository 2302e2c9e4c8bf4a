/*
 * Tests the way from pixels to PNG files and back, with real files in a temporary folder that the
 * fixture creates before each test and removes afterwards. Screenshots are written by the engine,
 * read back as raw bytes and decoded to check their size. Textures are encoded in memory, then
 * loaded both from those bytes and from a file.
 */
#include "engine/render/ScreenCapture.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace engine;

class ScreenCaptureTest : public testing_support::SceneFixture {
protected:
    ScreenCaptureTest() {
        // A parameterised test has a slash in its name, such as
        // "WritesAPngOfTheScreenTimesTheFactor/0", which adds a folder level. That is why
        // create_directories is used, as it makes the parents too.
        folder = std::filesystem::temp_directory_path() /
                 ("robotcity-capture-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~ScreenCaptureTest() override { std::filesystem::remove_all(folder); }

    // Binary mode keeps line-ending translation from altering the PNG bytes. A file that cannot be
    // opened gives an empty vector, which then fails in the decoder.
    static std::vector<std::uint8_t> Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path folder;
};

struct CaptureCase {
    int superSize;
    int width;
    int height;
};

class ScreenCaptureSizeTest : public ScreenCaptureTest,
                              public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(ScreenCaptureSizeTest, WritesAPngOfTheScreenTimesTheFactor) {
    const CaptureCase& c = GetParam();
    // A known, small size makes the expected values plain products, such as 64 * 2 = 128 by 36 * 2
    // = 72. Factor 0 is treated as 1.
    Screen::SetResolution(64, 36);
    const auto path = folder / "screen-shot.png";
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path, c.superSize));
    const auto image = PngCodec::Decode(Read(path));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Factors, ScreenCaptureSizeTest,
                         ::testing::Values(CaptureCase{0, 64, 36}, CaptureCase{1, 64, 36},
                                           CaptureCase{2, 128, 72}));

TEST_F(ScreenCaptureTest, AMissingFolderIsAnErrorNotACrash) {
    // Capturing does not create missing parent folders; it returns false and logs the failure.
    EXPECT_FALSE(ScreenCapture::CaptureScreenshot(folder / "nope" / "shot.png"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Failed to store screen shot"));
}

TEST_F(ScreenCaptureTest, TexturesRoundTripThroughPngBottomRowFirst) {
    Texture2D texture(3, 2);
    // The marked pixels sit in opposite corners, so a flip along either axis in just one of
    // encoding and loading would move them.
    texture.SetPixel(0, 0, Color::red);  // bottom left
    texture.SetPixel(2, 1, Color::blue); // top right
    const auto bytes = texture.EncodeToPNG();
    // Starts at another size on purpose: loading has to replace the dimensions as well as the
    // pixels.
    Texture2D loaded(1, 1);
    ASSERT_TRUE(loaded.LoadImage(bytes));
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_EQ(loaded.GetPixel(0, 0), Color::red);
    EXPECT_EQ(loaded.GetPixel(2, 1), Color::blue);
    EXPECT_EQ(loaded.GetPixel(1, 1), Color(0, 0, 0, 0));

    const std::vector<std::uint8_t> junk{1, 2, 3, 4, 5};
    // A failed load leaves the earlier picture in place, so the width is still 3.
    EXPECT_FALSE(loaded.LoadImage(junk));
    EXPECT_EQ(loaded.width(), 3);

    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before it is loaded below.
    std::ofstream(folder / "icon.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    const auto fromFile = Texture2D::LoadFromFile(folder / "icon.png");
    ASSERT_NE(fromFile, nullptr);
    // The texture takes its name from the file name without the extension.
    EXPECT_EQ(fromFile->name(), "icon");
    EXPECT_EQ(Texture2D::LoadFromFile(folder / "missing.png"), nullptr);
}

} // namespace
