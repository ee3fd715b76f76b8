#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "engine/render/PaintableTexture.h"

using Engine::Brush;
using Engine::BrushBlend;
using Engine::BrushSampling;
using Engine::BrushStamp;
using Engine::Color32;
using Engine::PaintableTexture;
using Engine::PaintedWhen;
using Engine::PixelRect;
using Engine::Texture2D;
using Engine::Vector2;

namespace {

constexpr Color32 kDirt{200, 150, 100, 255};

// The bounding box of the pixels that differ between two snapshots.
PixelRect ChangedBox(const std::vector<Color32>& before, const std::vector<Color32>& after, int width) {
    int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        const int x = static_cast<int>(i % static_cast<std::size_t>(width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(width));
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    if (x1 < 0) return PixelRect{};
    return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Brush Solid(int width, int height) {
    return Brush(width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height), 255));
}

// Nearest sampling, no rotation, full strength: the brush lands on exactly the pixels it covers.
BrushStamp Exact(Vector2 centreUV, float sizePixels) {
    BrushStamp stamp;
    stamp.centreUV = centreUV;
    stamp.size = sizePixels;
    stamp.sizeInPixels = true;
    stamp.sampling = BrushSampling::Nearest;
    stamp.channels = Engine::Channels::A;
    stamp.color = Color32(0, 0, 0, 0);
    return stamp;
}

}  // namespace

struct StampSequenceCase {
    const char* name;
    int maskWidth;
    int maskHeight;
    float minSizePx;
    float maxSizePx;
    float rotation;  // < 0: random per stamp
    BrushSampling sampling;
    BrushBlend blend;
    PaintedWhen when;
};

// Failure messages name the case, not its bytes.
void PrintTo(const StampSequenceCase& c, std::ostream* os) { *os << c.name; }

class PaintableStampSequence : public ::testing::TestWithParam<StampSequenceCase> {};

// After every stamp of a random sequence - many landing on the edges or wholly off the mask - the
// incremental count equals a full recount and the dirty rectangle is exactly the box of changed pixels.
TEST_P(PaintableStampSequence, CountAndDirtyRectMatchAFullRescan) {
    const StampSequenceCase& c = GetParam();
    // Alpha starts above the threshold; stamps move it both ways across it.
    PaintableTexture mask(c.maskWidth, c.maskHeight, Color32(200, 150, 100, 128), 3, 100, c.when);
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> uv(-0.3f, 1.3f);
    std::uniform_real_distribution<float> size(c.minSizePx, c.maxSizePx);
    std::uniform_real_distribution<float> angle(0.0f, 360.0f);
    std::uniform_real_distribution<float> strength(0.05f, 1.0f);
    std::uniform_int_distribution<int> byte(0, 255);
    const Brush disc = Brush::Disc(17);
    std::vector<std::uint8_t> noise(13 * 7);
    for (auto& v : noise) v = static_cast<std::uint8_t>(byte(rng));
    const Brush odd(13, 7, noise);

    int changedStamps = 0;
    std::set<std::int64_t> counts;
    for (int i = 0; i < 300; ++i) {
        BrushStamp stamp;
        stamp.centreUV = Vector2(uv(rng), uv(rng));
        stamp.size = size(rng);
        stamp.sizeInPixels = true;
        stamp.rotationDegrees = c.rotation < 0.0f ? angle(rng) : c.rotation;
        stamp.sampling = c.sampling;
        // Every third stamp lerps, so that saturating blends still cross the threshold both ways.
        stamp.blend = i % 3 == 2 ? BrushBlend::Lerp : c.blend;
        stamp.strength = strength(rng);
        stamp.color = Color32(static_cast<std::uint8_t>(byte(rng)), 0, 0, static_cast<std::uint8_t>(byte(rng)));
        const std::vector<Color32> before = mask.texture()->GetPixels();
        mask.texture()->ClearDirty();
        mask.Stamp(i % 2 ? disc : odd, stamp);
        const std::vector<Color32> after = mask.texture()->GetPixels();
        ASSERT_EQ(mask.texture()->dirtyRect(), ChangedBox(before, after, c.maskWidth)) << "stamp " << i;
        changedStamps += before != after;
        const std::int64_t incremental = mask.paintedCount();
        ASSERT_EQ(incremental, mask.RecountFull()) << "stamp " << i;
        counts.insert(incremental);
    }
    // The sequence must have actually painted, or the checks above prove nothing.
    EXPECT_GT(changedStamps, 100);
    EXPECT_GT(counts.size(), 20u);
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, PaintableStampSequence,
    ::testing::Values(
        StampSequenceCase{"TinyNearest", 64, 48, 0.5f, 3.0f, 0.0f, BrushSampling::Nearest, BrushBlend::Lerp,
                          PaintedWhen::AtOrBelow},
        StampSequenceCase{"SmallRotatedBilinear", 64, 48, 2.0f, 20.0f, 37.0f, BrushSampling::Bilinear,
                          BrushBlend::Lerp, PaintedWhen::AtOrBelow},
        StampSequenceCase{"RandomAngleSubtract", 96, 64, 4.0f, 40.0f, -1.0f, BrushSampling::Bilinear,
                          BrushBlend::Subtract, PaintedWhen::AtOrBelow},
        StampSequenceCase{"Quarter turn add, counting above", 64, 64, 4.0f, 30.0f, 90.0f, BrushSampling::Nearest,
                          BrushBlend::Add, PaintedWhen::Above},
        StampSequenceCase{"LargerThanTheMask", 32, 24, 30.0f, 120.0f, -1.0f, BrushSampling::Bilinear,
                          BrushBlend::Lerp, PaintedWhen::AtOrBelow},
        // Steps that run backwards along both brush axes, and sub-pixel stamps at any angle: the row
        // spans are solved exactly, so these are where an off-by-one would show.
        StampSequenceCase{"HalfTurnBilinearCountingAbove", 64, 48, 3.0f, 25.0f, 180.0f, BrushSampling::Bilinear,
                          BrushBlend::Lerp, PaintedWhen::Above},
        StampSequenceCase{"SubPixelRandomAngle", 32, 32, 0.3f, 4.0f, -1.0f, BrushSampling::Bilinear,
                          BrushBlend::Lerp, PaintedWhen::AtOrBelow},
        StampSequenceCase{"RandomAngleNearestSubtract", 80, 40, 3.0f, 35.0f, -1.0f, BrushSampling::Nearest,
                          BrushBlend::Subtract, PaintedWhen::Above}),
    [](const ::testing::TestParamInfo<StampSequenceCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) {
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        }
        return name;
    });

TEST(PaintableTexture, AnUnrotatedNearestStampCoversExactlyItsPixels) {
    PaintableTexture mask(32, 32, kDirt, 3, 0);
    // Centre on the corner between pixels 15 and 16: an 8-pixel brush covers 12..19 on both axes.
    mask.texture()->ClearDirty();
    mask.Stamp(Solid(4, 4), Exact(Vector2(16.0f / 32.0f), 8.0f));
    EXPECT_EQ(mask.texture()->dirtyRect(), (PixelRect{12, 12, 8, 8}));
    EXPECT_EQ(mask.paintedCount(), 64);
    EXPECT_EQ(mask.GetPixel(12, 12).a, 0);
    EXPECT_EQ(mask.GetPixel(19, 19).a, 0);
    EXPECT_EQ(mask.GetPixel(11, 12).a, 255);
    EXPECT_EQ(mask.GetPixel(20, 19).a, 255);
    // Only the selected channel is written.
    EXPECT_EQ(mask.GetPixel(15, 15), Color32(kDirt.r, kDirt.g, kDirt.b, 0));
}

TEST(PaintableTexture, StampsClipAtTheEdgesAndOffTheMaskChangeNothing) {
    PaintableTexture mask(32, 32, kDirt, 3, 0);
    mask.texture()->ClearDirty();
    // Centred on the bottom-left corner: only the quarter on the mask lands.
    mask.Stamp(Solid(4, 4), Exact(Vector2(0.0f, 0.0f), 8.0f));
    EXPECT_EQ(mask.texture()->dirtyRect(), (PixelRect{0, 0, 4, 4}));
    EXPECT_EQ(mask.paintedCount(), 16);
    // Top-right corner, from outside.
    mask.Stamp(Solid(4, 4), Exact(Vector2(34.0f / 32.0f, 33.0f / 32.0f), 8.0f));
    EXPECT_EQ(mask.paintedCount(), 16 + 2 * 3);
    EXPECT_EQ(mask.texture()->dirtyRect(), (PixelRect{0, 0, 32, 32}));

    const std::vector<Color32> before = mask.texture()->GetPixels();
    mask.texture()->ClearDirty();
    for (Vector2 far : {Vector2(-0.5f, 0.5f), Vector2(1.5f, 0.5f), Vector2(0.5f, 3.0f), Vector2(-1e6f, 1e6f)}) {
        BrushStamp stamp = Exact(far, 8.0f);
        stamp.rotationDegrees = 45.0f;
        stamp.sampling = BrushSampling::Bilinear;
        mask.Stamp(Brush::Disc(8), stamp);
    }
    EXPECT_EQ(mask.texture()->GetPixels(), before);
    EXPECT_FALSE(mask.texture()->isDirty());
    EXPECT_EQ(mask.paintedCount(), 22);
}

TEST(PaintableTexture, RotationIsCounterClockwiseWithVUp) {
    // A 2x1 brush whose left texel is solid: turned a quarter counter-clockwise, "left" points down.
    const Brush leftHalf(2, 1, std::vector<std::uint8_t>{255, 0});
    PaintableTexture mask(16, 16, kDirt, 3, 0);
    BrushStamp stamp = Exact(Vector2(0.5f), 8.0f);
    stamp.rotationDegrees = 90.0f;
    mask.Stamp(leftHalf, stamp);
    EXPECT_EQ(mask.GetPixel(8, 5).a, 0);     // below the centre
    EXPECT_EQ(mask.GetPixel(8, 10).a, 255);  // above it
    EXPECT_EQ(mask.GetPixel(5, 8).a, 255);   // left of it (not rotated there)
}

TEST(PaintableTexture, StrengthAndBlendModesScaleTheChange) {
    PaintableTexture mask(8, 8, Color32(0, 0, 0, 200), 3, 100);
    BrushStamp stamp = Exact(Vector2(0.5f), 16.0f);  // covers the whole mask
    stamp.strength = 0.5f;
    mask.Stamp(Solid(2, 2), stamp);
    EXPECT_EQ(mask.GetPixel(3, 3).a, 100);  // halfway from 200 to 0
    EXPECT_EQ(mask.paintedCount(), 64);
    stamp.blend = BrushBlend::Add;
    stamp.color = Color32(0, 0, 0, 60);
    stamp.strength = 1.0f;
    mask.Stamp(Solid(2, 2), stamp);
    EXPECT_EQ(mask.GetPixel(0, 7).a, 160);
    EXPECT_EQ(mask.paintedCount(), 0);
    stamp.strength = 0.0f;
    mask.texture()->ClearDirty();
    mask.Stamp(Solid(2, 2), stamp);
    EXPECT_FALSE(mask.texture()->isDirty());
}

TEST(PaintableTexture, FillFromResetsTheCount) {
    PaintableTexture mask(16, 16, kDirt, 3, 10);
    BrushStamp stamp = Exact(Vector2(0.5f), 6.0f);
    mask.Stamp(Solid(3, 3), stamp);
    ASSERT_EQ(mask.paintedCount(), 36);

    Texture2D source(20, 10, kDirt);
    for (int x = 0; x < 20; ++x) source.SetPixel(x, 4, Color32(0, 0, 0, static_cast<std::uint8_t>(x)));
    mask.texture()->ClearDirty();
    mask.FillFrom(source);
    EXPECT_EQ(mask.width(), 20);
    EXPECT_EQ(mask.height(), 10);
    EXPECT_EQ(mask.paintedCount(), 11);  // alpha 0..10 is at or below the threshold
    EXPECT_EQ(mask.texture()->GetPixels(), source.GetPixels());
    EXPECT_EQ(mask.texture()->dirtyRect(), (PixelRect{0, 0, 20, 10}));
    EXPECT_FLOAT_EQ(mask.paintedFraction(), 11.0f / 200.0f);

    mask.SetCounting(3, 10, PaintedWhen::Above);
    EXPECT_EQ(mask.paintedCount(), 189);
}

TEST(PaintableTexture, TextureBrushesUseTheChosenChannel) {
    Texture2D brush(2, 2, Color32(255, 0, 0, 0));
    PaintableTexture mask(8, 8, kDirt, 3, 0);
    mask.Stamp(brush, Exact(Vector2(0.5f), 4.0f));  // alpha is zero: no coverage
    EXPECT_EQ(mask.paintedCount(), 0);
    mask.Stamp(brush, Exact(Vector2(0.5f), 4.0f), 0);
    EXPECT_EQ(mask.paintedCount(), 16);
}

TEST(PaintableTexture, RejectsBadArguments) {
    EXPECT_THROW(PaintableTexture(4, 4, kDirt, 4), std::invalid_argument);
    PaintableTexture mask(4, 4, kDirt);
    BrushStamp stamp;
    stamp.centreUV.x = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(mask.Stamp(Brush::Disc(4), stamp), std::invalid_argument);
    EXPECT_THROW(mask.Stamp(3, 3, std::vector<std::uint8_t>(8), BrushStamp{}), std::invalid_argument);
}

// Bilinear coverage of the brush at position (bx, by) in texels, zero outside it, in [0, 1].
float ReferenceCoverage(const Brush& brush, float bx, float by) {
    const float fx = std::floor(bx);
    const float fy = std::floor(by);
    const int x = static_cast<int>(fx);
    const int y = static_cast<int>(fy);
    const float tx = bx - fx;
    const float ty = by - fy;
    const float bottom = brush.At(x, y) * (1.0f - tx) + brush.At(x + 1, y) * tx;
    const float top = brush.At(x, y + 1) * (1.0f - tx) + brush.At(x + 1, y + 1) * tx;
    return bottom * (1.0f - ty) + top * ty;
}

struct ReferenceCase {
    int brush;  // 0: small, 1: wider than 32767 texels
    int maskWidth;
    int maskHeight;
    Vector2 centreUV;
    float sizePx;
    float rotation;
};

// Every pixel of a full-strength bilinear stamp against the brush sampled in floating point at that
// pixel's centre. Odd mask widths, spans of every length and stamps over the edges put the row
// kernels' vector bodies and their tails, and the clipping, under test; the wide brush takes the
// 64-bit path. A pixel skipped or written with a neighbour's weight is off by far more than the
// fixed-point rounding.
TEST(PaintableTexture, BilinearStampsMatchAFloatingPointReference) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto noiseBrush = [&](int width, int height) {
        std::vector<std::uint8_t> noise(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (auto& v : noise) v = static_cast<std::uint8_t>(byte(rng));
        return Brush(width, height, noise);
    };
    const Brush brushes[] = {noiseBrush(23, 11), noiseBrush(32800, 40)};
    const ReferenceCase cases[] = {
        {0, 37, 29, Vector2(0.5f, 0.5f), 31.0f, 0.0f},   {0, 37, 29, Vector2(0.45f, 0.55f), 27.0f, 23.0f},
        {0, 61, 19, Vector2(0.02f, 0.9f), 40.0f, 141.0f}, {0, 61, 19, Vector2(1.01f, 0.1f), 33.0f, 268.0f},
        {0, 9, 41, Vector2(0.5f, 0.5f), 17.0f, 77.0f},    {0, 9, 41, Vector2(-0.05f, 0.3f), 15.0f, 301.0f},
        {0, 64, 64, Vector2(0.3f, 0.6f), 9.0f, 45.0f},    {0, 33, 33, Vector2(0.5f, 0.5f), 70.0f, 190.0f},
        // 8 texels a pixel, 5 pixels tall: the mask sees a slanted stretch of it.
        {1, 45, 23, Vector2(0.3f, 0.5f), 4100.0f, 0.0f},  {1, 45, 23, Vector2(0.7f, 0.4f), 4100.0f, 183.0f},
        {1, 45, 23, Vector2(0.5f, 0.5f), 4100.0f, 4.0f},
    };
    for (const ReferenceCase& c : cases) {
        const Brush& brush = brushes[c.brush];
        PaintableTexture mask(c.maskWidth, c.maskHeight, Color32(10, 20, 30, 255), 3, 128);
        BrushStamp stamp;
        stamp.centreUV = c.centreUV;
        stamp.size = c.sizePx;
        stamp.sizeInPixels = true;
        stamp.rotationDegrees = c.rotation;
        stamp.channels = Engine::Channels::A;
        stamp.color = Color32(0, 0, 0, 0);
        stamp.strength = 1.0f;
        mask.Stamp(brush, stamp);

        const float texelsPerPixel = static_cast<float>(brush.width()) / c.sizePx;
        const float radians = c.rotation * 3.14159265358979f / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        const float cx = c.centreUV.x * static_cast<float>(c.maskWidth);
        const float cy = c.centreUV.y * static_cast<float>(c.maskHeight);
        int painted = 0;
        int touched = 0;
        for (int y = 0; y < c.maskHeight; ++y) {
            for (int x = 0; x < c.maskWidth; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - cy;
                const float bx = (cs * dx + sn * dy) * texelsPerPixel + static_cast<float>(brush.width()) * 0.5f - 0.5f;
                const float by = (-sn * dx + cs * dy) * texelsPerPixel + static_cast<float>(brush.height()) * 0.5f - 0.5f;
                const float expected = 255.0f * (1.0f - ReferenceCoverage(brush, bx, by));
                const Color32 got = mask.GetPixel(x, y);
                ASSERT_NEAR(got.a, expected, 2.0f) << "pixel " << x << "," << y << " of " << c.maskWidth << "x"
                                                   << c.maskHeight << " at " << c.rotation << ", brush " << c.brush;
                ASSERT_EQ(got.r, 10);
                ASSERT_EQ(got.b, 30);
                painted += got.a <= 128;
                touched += got.a != 255;
            }
        }
        EXPECT_EQ(mask.paintedCount(), painted);
        // Each case must land on the mask, or the comparison proves nothing.
        EXPECT_GT(touched, 20) << c.maskWidth << "x" << c.maskHeight << " at " << c.rotation << ", brush " << c.brush;
    }
}

TEST(PaintableTexture, FullStrengthReachesTheTargetAndExtremeSizesStayBounded) {
    // Inside a solid brush the bilinear weight is exactly one, whatever the angle: every pixel well
    // inside the footprint lands on the target, not one step short of it.
    for (float angle : {0.0f, 33.0f, 90.0f, 181.0f}) {
        PaintableTexture mask(64, 64, Color32(0, 0, 0, 255), 3, 0);
        BrushStamp stamp = Exact(Vector2(0.5f), 40.0f);
        stamp.sampling = BrushSampling::Bilinear;
        stamp.rotationDegrees = angle;
        mask.Stamp(Solid(8, 8), stamp);
        for (int y = 22; y < 42; ++y) {
            for (int x = 22; x < 42; ++x) ASSERT_EQ(mask.GetPixel(x, y).a, 0) << x << "," << y << " at " << angle;
        }
        EXPECT_EQ(mask.paintedCount(), mask.RecountFull());
    }
    // A stamp far larger than the mask covers all of it with the brush's middle; a vanishing one
    // paints nothing. Neither may overflow the fixed-point positions.
    PaintableTexture mask(16, 16, kDirt, 3, 0);
    BrushStamp huge = Exact(Vector2(0.5f), 1e9f);
    huge.rotationDegrees = 30.0f;
    mask.Stamp(Brush::Disc(9), huge);
    EXPECT_EQ(mask.paintedCount(), 256);
    mask.Fill(kDirt);
    mask.texture()->ClearDirty();
    BrushStamp tiny = Exact(Vector2(0.5f), 1e-30f);
    mask.Stamp(Solid(4, 4), tiny);
    EXPECT_FALSE(mask.texture()->isDirty());
    EXPECT_EQ(mask.paintedCount(), 0);
}
