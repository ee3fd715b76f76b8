/*
 * Renders small scenes into an offscreen target and compares single pixels with colours worked out
 * by hand. Each test fills the scene, sets materials and shader globals or keywords, calls Render
 * and reads the result through Pixel, which sees only the latest rendering. Many tests render a
 * baseline first and change one thing, so that a difference can be put down to that change.
 * Tolerances allow for rounding and for pixel centres lying half a pixel off the ideal position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/platform/OffscreenGlContext.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "support/OffscreenGlFixture.h"

using Engine::BlendFactor;
using Engine::BuiltinShaders;
using Engine::Color;
using Engine::Color32;
using Engine::Material;
using Engine::Shader;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// Also the size of the paint mask, which makes one mask texel fall on one screen pixel of a
// full-screen quad.
constexpr int kSize = 64;
// Reads back as (51, 102, 153), the colour expected wherever nothing was drawn.
const Color kBackground(0.2f, 0.4f, 0.6f, 1.0f);

struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(const Rgb& got, const Rgb& want, int tolerance) {
    // The tolerance applies to each channel separately and includes its limit, so a difference of
    // exactly that size still passes.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ") within " << tolerance;
}

}  // namespace

// Effects rendered into a 64 x 64 offscreen target and read back; the camera sits at the origin
// looking along +Z with a 60 degree field of view.
class GlEffectsTest : public Tests::OffscreenGlFixture {
protected:
    GlEffectsTest() : OffscreenGlFixture(kSize, kSize, "Effects") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        // The base set-up can skip the test, but a skip returns only from the function that raised
        // it. Without this check the camera would be added to a set-up that was never completed.
        if (IsSkipped()) return;
        AddMainCamera(kBackground);
    }

    // (x, y) from the bottom-left, like texture coordinates; the read-back image runs top to bottom.
    Rgb Pixel(int x, int y) const {
        // Flips the row and steps over four bytes per pixel. Pixel (32, 32) is in row 63 - 32 =
        // 31, so its bytes start at (31 * 64 + 32) * 4 = 8064.
        const std::size_t i = (static_cast<std::size_t>(kSize - 1 - y) * kSize + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
};

TEST_F(GlEffectsTest, AParticleBurstIsVisibleWhereItWasEmitted) {
    auto& go = scene->CreateGameObject("Sparks");
    go.transform().SetPosition(Vector3(0, 0, 4));
    auto& sparks = go.AddComponent<Engine::ParticleSystem>();
    // A fixed seed, no continuous emission and zero speed keep the result repeatable. At distance
    // 4 the view is about 4.6 units high, so a particle of size 1 covers about 14 pixels: enough
    // for the centre, but not for the corner.
    sparks.SetRandomSeed(3);
    sparks.SetRateOverTime(0.0f);
    sparks.SetStartSpeed({0.0f, 0.0f});
    sparks.SetStartSize({1.0f, 1.0f});
    sparks.SetStartColor({Color(1, 0.5f, 0, 1), Color(1, 0.5f, 0, 1)});
    sparks.SetBursts({{0.0f, 12}});
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), {51, 102, 153}, 1)) << "nothing emitted yet";

    // Rendering does not advance the system. The burst is due at time 0 but needs this first step
    // to be emitted.
    sparks.Simulate(0.02f);
    ASSERT_EQ(sparks.particleCount(), 12);
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 128, 0}, 2)) << "the burst covers the centre";
    EXPECT_TRUE(Near(Pixel(2, 2), {51, 102, 153}, 1)) << "and not the corner";
    EXPECT_EQ(renderer->lastFrame().drawCalls, 1);

    // Additive blending through the system's own material adds to the background.
    auto glow = MakeMaterial(BuiltinShaders::kParticles, Color(1, 1, 1, 1));
    glow->SetRenderQueue(Engine::RenderQueue::Transparent);
    // The source is weighted by its alpha of 1 and added to the full background: blue becomes 51 +
    // 153 = 204, while red and green gain nothing.
    glow->SetBlend(BlendFactor::SrcAlpha, BlendFactor::One);
    glow->SetZWrite(false);
    sparks.SetMaterial(glow);
    sparks.SetStartColor({Color(0, 0, 0.2f, 1), Color(0, 0, 0.2f, 1)});
    // The orange particles must go first, and only one new one is emitted, because with additive
    // blending every overlapping particle would add its blue again.
    sparks.Clear();
    sparks.Emit(1);
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), {51, 102, 204}, 2));
}

TEST_F(GlEffectsTest, APaintedMaskRevealsTheSurfaceExactlyWhereTheStampsWent) {
    Engine::PaintableTexture mask(kSize, kSize, Color32(255, 255, 255, 255));
    // Without point filtering the mask would blend between texels, and pixels along the stamp
    // edges would miss the exact colours expected below.
    mask.texture()->SetFilterMode(Engine::FilterMode::Point);
    auto material = MakeMaterial(BuiltinShaders::kStain, Color(0, 1, 0, 1));  // a green surface
    // The mask's alpha chooses between the two colours: 255 shows the stain, which reads back as
    // (128, 64, 0), and 0 shows the green surface.
    material->SetColor("_StainColor", Color(0.5f, 0.25f, 0, 1));               // under brown dirt
    material->SetTexture("_AlphaMap", mask.texture());
    AddFullScreenQuad("Surface", material, 3.0f);
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), {128, 64, 0}, 2)) << "all stain before wiping";

    // Two exact square stamps: pixels [8, 24) x [8, 24) and [40, 56) x [30, 38).
    Engine::BrushStamp stamp;
    stamp.sampling = Engine::BrushSampling::Nearest;
    stamp.sizeInPixels = true;
    // Only alpha is written, and the stamp colour's alpha of 0 is what wipes the stain away.
    stamp.channels = Engine::Channels::A;
    stamp.color = Color32(0, 0, 0, 0);
    const Engine::Brush solid(2, 2, std::vector<std::uint8_t>(4, 255));
    stamp.size = 16.0f;
    // The centre lies at pixel 16 and the size is 16 pixels, so the stamp covers 16 - 8 to 16 + 8,
    // or [8, 24), on both axes.
    stamp.centreUV = Engine::Vector2(16.0f / kSize, 16.0f / kSize);
    mask.Stamp(solid, stamp);
    stamp.size = 16.0f;
    // The brush is twice as wide as high, so the same size of 16 gives 16 x 8 pixels: 48 ± 8
    // across and 34 ± 4 up.
    Engine::Brush wide(2, 1, std::vector<std::uint8_t>(2, 255));
    stamp.centreUV = Engine::Vector2(48.0f / kSize, 34.0f / kSize);
    mask.Stamp(wide, stamp);
    // The stamps do not overlap, so the counts add up to 256 + 128 = 384 texels.
    ASSERT_EQ(mask.paintedCount(), 16 * 16 + 16 * 8);
    Render();
    const auto wiped = [](int x, int y) { return (x >= 8 && x < 24 && y >= 8 && y < 24) || (x >= 40 && x < 56 && y >= 30 && y < 38); };
    int mismatches = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Rgb want = wiped(x, y) ? Rgb{0, 255, 0} : Rgb{128, 64, 0};
            if (!Near(Pixel(x, y), want, 2)) {
                ++mismatches;
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << Near(Pixel(x, y), want, 2).message();
                // Gives up at the sixth wrong pixel, so a broken image does not flood the output
                // with up to 4096 failures.
                if (mismatches > 5) return;
            }
        }
    }
}

TEST_F(GlEffectsTest, TheTransparentShaderBlendsWithWhatIsBehindIt) {
    auto glass = MakeMaterial(BuiltinShaders::kTransparent, Color(1, 0, 0, 0.25f));
    glass->SetRenderQueue(Engine::RenderQueue::Transparent);
    glass->SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    glass->SetZWrite(false);
    auto nearGlass = MakeMaterial(BuiltinShaders::kTransparent, Color(0, 1, 0, 0.5f));
    nearGlass->SetRenderQueue(Engine::RenderQueue::Transparent);
    nearGlass->SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    nearGlass->SetZWrite(false);
    // Scene order is near glass, far glass, wall: the renderer still draws wall, far, near.
    AddFullScreenQuad("Near glass", nearGlass, 2.0f);
    AddFullScreenQuad("Far glass", glass, 3.0f);
    AddFullScreenQuad("Wall", MakeMaterial(BuiltinShaders::kUnlit, Color(0, 0, 1, 1)), 5.0f);
    Render();
    // Blue, then a quarter red over it, then half green over that.
    const double r = 0.25, g = 0.0, b = 0.75;
    // Red over blue gives (0.25, 0, 0.75), and half green over that gives (0.125, 0.5, 0.375), or
    // (32, 128, 96). Blending the panes the other way round would give (64, 96, 96), well outside
    // the tolerance.
    const Rgb want{static_cast<int>(std::lround(255 * (r * 0.5))), static_cast<int>(std::lround(255 * (g * 0.5 + 0.5))),
                   static_cast<int>(std::lround(255 * (b * 0.5)))};
    EXPECT_TRUE(Near(Pixel(32, 32), want, 3));
}

TEST_F(GlEffectsTest, HeightFogTintsLowSurfacesAndLeavesHighOnesAlone) {
    // White ambient and a black light leave the lit shader showing the material's plain colour, so
    // whatever the fog adds can be read off directly. The colour-grading and screen-space fog
    // tests use the same setting.
    Shader::SetGlobalColor("_AmbientColor", Color(1, 1, 1, 1));
    Shader::SetGlobalColor("_LightColor", Color(0, 0, 0, 1));
    AddFullScreenQuad("Wall", MakeMaterial(BuiltinShaders::kLit, Color(0, 0, 1, 1)), 3.0f);
    Render();
    const Rgb top = Pixel(32, 62), bottom = Pixel(32, 1);
    EXPECT_TRUE(Near(top, {0, 0, 255}, 1));
    EXPECT_TRUE(Near(bottom, {0, 0, 255}, 1));

    // The view spans y = -1.73 .. 1.73 at this distance: dense fog from 1.5 down, none from 1.5 up.
    Shader::SetGlobalColor("_FogColor", Color(1, 1, 1, 1));
    // The first component is the height of densest fog and the second the height where it ends.
    // Pixels 1 and 62 lie at about y = -1.65 and 1.65, just beyond the two, and the middle row
    // gets close to half the white.
    Shader::SetGlobalVector("_FogHeights", Vector4(-1.5f, 1.5f, 0, 0));
    Render();
    EXPECT_TRUE(Near(Pixel(32, 62), {0, 0, 255}, 1)) << "above the fog";
    EXPECT_TRUE(Near(Pixel(32, 1), {255, 255, 255}, 1)) << "below its densest height";
    const Rgb middle = Pixel(32, 32);
    EXPECT_TRUE(Near(middle, {128, 128, 255}, 4)) << "halfway up";
}

namespace {

// An n-slice colour-grading strip (n² × n) that inverts every channel.
std::shared_ptr<Engine::Texture2D> InvertingLookupTable(int n) {
    auto lut = std::make_shared<Engine::Texture2D>(n * n, n, Color32(0, 0, 0, 255));
    // Maps index 0 to 255 and the last index to 0; for 16 levels that is 255 - 17i. It needs n of
    // at least 2, since n - 1 is the divisor.
    const auto level = [n](int i) { return static_cast<std::uint8_t>(255 - i * 255 / (n - 1)); };
    for (int y = 0; y < n; ++y) {
        // Red runs across a slice, green up the rows, and blue selects the slice. For n = 16, x =
        // 35 is column 3 of slice 2, so red is 255 - 51 = 204 and blue is 255 - 34 = 221.
        for (int x = 0; x < n * n; ++x) lut->SetPixel(x, y, Color32(level(x % n), level(y), level(x / n), 255));
    }
    return lut;
}

}  // namespace

TEST_F(GlEffectsTest, TheLutKeywordReadsTheSliceCountFromTheTableWhenNoneIsGiven) {
    constexpr int n = 16;
    auto lut = InvertingLookupTable(n);
    Shader::SetGlobalColor("_AmbientColor", Color(1, 1, 1, 1));
    Shader::SetGlobalColor("_LightColor", Color(0, 0, 0, 1));
    Shader::SetGlobalTexture("_ColorGrade_LUT", lut);
    // Zero stands for "not given", so the shader has to work out 16 slices from the 256 x 16
    // table.
    Shader::SetGlobalInt("_LutColors", 0);
    Shader::SetGlobalFloat("_LutIntensity", 1.0f);
    AddFullScreenQuad("Wall", MakeMaterial(BuiltinShaders::kLit, Color(1, 0, 0.2f, 1)), 3.0f);
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 51}, 1)) << "the table is ignored without the keyword";
    Shader::EnableKeyword("LUT");
    Render();
    // Blue 0.2 is 51, exactly level 3 of 16, and red and green sit on the end levels, so the
    // inverted colour falls on table entries.
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 255, 204}, 3)) << "inverted through the table";
}

TEST_F(GlEffectsTest, TheLutKeywordGradesThroughTheSceneTableByItsIntensity) {
    constexpr int n = 16;
    auto lut = InvertingLookupTable(n);
    Shader::SetGlobalColor("_AmbientColor", Color(1, 1, 1, 1));
    Shader::SetGlobalColor("_LightColor", Color(0, 0, 0, 1));
    Shader::SetGlobalTexture("_ColorGrade_LUT", lut);
    Shader::SetGlobalInt("_LutColors", n);
    Shader::SetGlobalFloat("_LutIntensity", 1.0f);
    AddFullScreenQuad("Wall", MakeMaterial(BuiltinShaders::kLit, Color(1, 0, 0.2f, 1)), 3.0f);
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 51}, 1)) << "the table is ignored without the keyword";
    Shader::EnableKeyword("LUT");
    Render();
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 255, 204}, 3)) << "inverted through the table";
    Shader::SetGlobalFloat("_LutIntensity", 0.5f);
    Render();
    // Each channel and its inverse add up to 255, so the halfway mix is 127.5 in all three,
    // whatever the wall's colour.
    EXPECT_TRUE(Near(Pixel(32, 32), {128, 128, 128}, 3)) << "half way to the graded colour";
}

TEST_F(GlEffectsTest, ScreenSpaceFogRisesFromItsStartUpTheScreen) {
    Shader::SetGlobalColor("_AmbientColor", Color(1, 1, 1, 1));
    Shader::SetGlobalColor("_LightColor", Color(0, 0, 0, 1));
    AddFullScreenQuad("Wall", MakeMaterial(BuiltinShaders::kLit, Color(0, 0, 1, 1)), 3.0f);
    Shader::SetGlobalColor("_FogBottomColor", Color(1, 0, 0, 1));
    Shader::SetGlobalColor("_FogTopColor", Color(1, 1, 1, 1));
    // Fog begins halfway up the screen and is full one length later, at the top. Pixel 30 has its
    // centre at v = 0.477, just below the start.
    Shader::SetGlobalFloat("_FogStart", 0.5f);
    Shader::SetGlobalFloat("_FogLength", 0.5f);
    Shader::EnableKeyword("SCREENSPACE_FOG");
    Render();
    EXPECT_TRUE(Near(Pixel(32, 1), {0, 0, 255}, 1)) << "below the start";
    EXPECT_TRUE(Near(Pixel(32, 30), {0, 0, 255}, 1)) << "still below the start";
    EXPECT_TRUE(Near(Pixel(32, 63), {255, 255, 255}, 8)) << "dense at the top, in the top colour";
    const Rgb threeQuarters = Pixel(32, 48);
    // Three quarters up (v = 0.758): fog half dense (0.516), its colour three quarters of the way from red
    // to white.
    EXPECT_TRUE(Near(threeQuarters, {132, 100, 223}, 6)) << "half dense, in a mix of the two colours";

    // Without the screen-space variant the coordinate is depth: a wall this far back is past the start.
    Shader::DisableKeyword("SCREENSPACE_FOG");
    // With so short a length the wall's depth lies far beyond the end of the ramp, so the fog
    // hides the wall's blue entirely. The fog colour still follows screen height: at pixel 1 it is
    // only about 2 percent of the way to white.
    Shader::SetGlobalFloat("_FogStart", 0.0f);
    Shader::SetGlobalFloat("_FogLength", 0.01f);
    Render();
    EXPECT_TRUE(Near(Pixel(32, 1), {255, 0, 0}, 8)) << "fully fogged, bottom colour at the bottom";
}
