#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace engine;

// A border sliced images keep is kept as given; one that cannot fit the rectangle is refused
// rather than drawing edges that overlap or run outside the sprite.
TEST(SpriteTest, ABorderIsKeptOnlyWhereItFitsTheRectangle) {
    auto texture = std::make_shared<Texture2D>(16, 8);
    const Rect rect{2.0f, 0.0f, 10.0f, 8.0f};

    auto plain = Sprite::Create(texture, rect);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->hasBorder());

    auto framed = Sprite::Create(texture, rect, {0.5f, 0.5f}, 100.0f, {3.0f, 1.0f, 7.0f, 7.0f});
    ASSERT_NE(framed, nullptr);
    EXPECT_TRUE(framed->hasBorder());
    EXPECT_EQ(framed->border().x, 3.0f);
    EXPECT_EQ(framed->border().w, 7.0f);

    const Vector4 refused[] = {
        {-1.0f, 0.0f, 0.0f, 0.0f}, // negative
        {6.0f, 0.0f, 5.0f, 0.0f},  // wider than the rectangle
        {0.0f, 4.0f, 0.0f, 4.5f},  // taller than it
    };
    for (const Vector4& border : refused) {
        LogCapture log;
        EXPECT_EQ(Sprite::Create(texture, rect, {0.5f, 0.5f}, 100.0f, border), nullptr)
            << border.x << " " << border.y << " " << border.z << " " << border.w;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "border does not fit"));
    }
}

} // namespace
