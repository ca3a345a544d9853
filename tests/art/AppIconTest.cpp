#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "art/AppIcon.h"

namespace {
// The felt is green; the cards are white faces and blue backs.
bool Felt(engine::Pixel p) { return p.g > p.r + 20 && p.g > p.b + 10; }
}  // namespace

TEST(AppIcon, IsOpaqueFeltWithTheCardsInsideTheMaskableMiddle) {
    for (int size : {192, 512}) {
        SCOPED_TRACE(size);
        const engine::Image icon = engine::AppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        int cardPixels = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const engine::Pixel p = icon.At(x, y);
                ASSERT_EQ(p.a, 255) << x << "," << y;
                const float dx = static_cast<float>(x) + 0.5f - size / 2.0f;
                const float dy = static_cast<float>(y) + 0.5f - size / 2.0f;
                // A launcher may cut everything outside the circle of 40 % of the size.
                if (std::sqrt(dx * dx + dy * dy) > 0.4f * static_cast<float>(size)) {
                    ASSERT_TRUE(Felt(p)) << x << "," << y;
                }
                cardPixels += !Felt(p);
            }
        }
        EXPECT_GT(cardPixels, size * size / 5) << "the cards are the icon's subject, not a speck";
    }
    EXPECT_THROW(engine::AppIcon(64), std::invalid_argument);
}
