#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/PaintableTexture.h"
#include "minigames/painting/BloodStain.h"
#include "minigames/painting/MaskableStain.h"
#include "minigames/painting/PaintingStain.h"
#include "minigames/painting/TextureExtensions.h"
#include "support/EngineFixture.h"
#include "tests/minigames/painting/PaintingTestScene.h"

namespace {

using Engine::Color32;
using Game::TextureExtensions;

// Red decides whether a pixel counts as cleaned: 200 is above the limit of 25 and 0 is below it.
// The alpha values are not what the count looks at.
const Color32 kOpaque(200, 10, 10, 255);
const Color32 kClear(0, 0, 0, 0);

// Counts the calls an editor-wired event makes to it.
class CallCounter : public Engine::Component {
public:
    // The tests pass the name "Count" to AddCall as a string, so the method has to be listed here
    // under exactly that name.
    static void Reflect(Engine::TypeBuilder<CallCounter>& builder) { builder.Method("Count", &CallCounter::Count); }
    void Count() { ++calls; }
    int calls = 0;
};

class StainProgressTest : public Tests::EngineFixture {
protected:
    // Plain pointers to parts of one scene object; they are usable only while that object exists.
    struct Built {
        Game::Stain* stain = nullptr;
        Game::TextureDrawer* drawer = nullptr;
        Engine::MeshRenderer* renderer = nullptr;
    };

    // A 32 x 32 stain of the given kind whose main texture is opaque red except an 8 x 8 clear corner,
    // with a drawer initialising the mask from it and, for the maskable kind, a mask texture whose left
    // half is opaque.
    template <class Kind>
    Built Make(const std::function<void(Kind&)>& configure = {}) {
        // The clear corner gives every kind 8 x 8 = 64 cleaned pixels before any stroke.
        Engine::GameObject& object = Tests::StainObject(*scene, "Stain", Tests::SolidTexture(32, kOpaque, 8, kClear));
        Built built;
        built.renderer = object.GetComponent<Engine::MeshRenderer>();
        auto mask = std::make_shared<Engine::Texture2D>(32, 32, kClear);
        // Columns 0 to 15 of 32 rows are opaque, so a maskable stain has 16 * 32 = 512 pixels to
        // count against.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x) mask->SetPixel(x, y, kOpaque);
        built.renderer->material()->SetTexture(Game::MaskableStain::kMaskTexture, mask);
        built.drawer = &object.AddComponent<Game::TextureDrawer>();
        Kind& stain = object.AddComponent<Kind>();
        stain.m_meshRenderer = built.renderer;
        // Runs after the renderer is set but before activation, so a flag such as
        // m_calculateAllPixels is already in place when the stain's creation hooks run.
        if (configure) configure(stain);
        built.stain = &stain;
        object.SetActive(true);
        return built;
    }

    // The progress a full read-back-and-scan of the mask gives, for the same target.
    static float ScannedProgress(const Engine::PaintableTexture& mask, long long target, float targetProgress) {
        // Copying to a Texture2D picks the overload that looks at the pixels, so the result does
        // not depend on the count the mask maintains. Passing the mask itself would compare that
        // count with itself.
        const auto copy = TextureExtensions::ToTexture2D(*mask.texture());
        // With the untouched mask, 64 cleaned pixels give 64 / 1024 = 0.0625 for a whole-texture
        // target and 64 / 512 = 0.125 for the half mask.
        const float fraction = static_cast<float>(TextureExtensions::GetTransparentPixels(*copy)) / static_cast<float>(target);
        return std::clamp(fraction / targetProgress, 0.0f, 1.0f);
    }

    // DrawTexture only places the brush; UpdateAlphaTexture applies the stamp at once, so no frame
    // has to run between a stroke and the next reading.
    static void Wipe(Game::TextureDrawer& drawer, Engine::Vector2 uv, float size) {
        drawer.DrawTexture(uv, Tests::RoundBrush(size));
        drawer.UpdateAlphaTexture();
    }
};

TEST_F(StainProgressTest, MaintainedCountsMatchAScanOfTheSameMaskForEveryKind) {
    struct Case {
        std::string name;
        std::function<Built()> make;
        // Must agree with the textures Make builds: 1024 for the full 32 x 32, 512 when only the
        // opaque half of the mask texture counts.
        long long target;  // what the kind counts against
    };
    const std::vector<Case> cases = {
        {"BloodStain", [this] { return Make<Game::BloodStain>(); }, 32 * 32},
        {"MaskableStain", [this] { return Make<Game::MaskableStain>(); }, 16 * 32},
        {"MaskableStain all pixels",
         [this] { return Make<Game::MaskableStain>([](Game::MaskableStain& s) { s.m_calculateAllPixels = true; }); },
         32 * 32},
        {"PaintingStain", [this] { return Make<Game::PaintingStain>(); }, 32 * 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built built = c.make();
        const Engine::PaintableTexture* mask = built.drawer->alphaTexture();
        ASSERT_NE(mask, nullptr);
        // Without this the test could pass by comparing one scan with another, and the maintained
        // count would go untested.
        EXPECT_TRUE(TextureExtensions::CountsTransparentPixels(*mask));
        // The clear corner of the main texture starts out transparent in the mask.
        EXPECT_EQ(TextureExtensions::GetTransparentPixels(*mask), 64);
        EXPECT_FLOAT_EQ(built.stain->Progress(), ScannedProgress(*mask, c.target, 1.0f));

        // Strokes at u 0.7 and 0.95 lie outside the opaque left half, yet they still add to the
        // cleaned count, even for MaskableStain. The last one is centred near pixel (30, 1), close
        // to the corner of the mask.
        const Engine::Vector2 strokes[] = {{0.3f, 0.3f}, {0.7f, 0.4f}, {0.5f, 0.9f}, {0.95f, 0.05f}};
        for (const Engine::Vector2& uv : strokes) {
            Wipe(*built.drawer, uv, 1.0f);
            EXPECT_FLOAT_EQ(built.stain->Progress(), ScannedProgress(*mask, c.target, 1.0f));
        }
        // Proves that the strokes cleaned something; otherwise the equal readings above would also
        // hold for a brush that paints nothing.
        EXPECT_GT(built.stain->Progress(), 64.0f / static_cast<float>(c.target));
        // All cases share one scene, so this object is switched off before the next one is built.
        built.stain->gameObject().SetActive(false);
    }
}

TEST_F(StainProgressTest, PlainAlphaMapWithoutDrawerIsCountedByScanning) {
    Engine::GameObject& object = Tests::StainObject(*scene, "Plain", Tests::SolidTexture(8, kOpaque));
    auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    // Red 25 is the highest value that counts as cleaned, and alpha stays 255, so the 4 x 4 block
    // gives 16 / 64 = 0.25 by its red alone.
    auto alphaMap = Tests::SolidTexture(8, kOpaque, 4, Color32(25, 0, 0, 255));  // 16 of 64 cleaned
    renderer->material()->SetTexture(Game::TextureDrawer::kAlphaMap, alphaMap);
    auto& stain = object.AddComponent<Game::BloodStain>();
    stain.m_meshRenderer = renderer;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(stain.Progress(), 0.25f);
    // Changing the texture directly must show in the next reading, which a count cached at
    // activation would miss: 16 + 1 = 17 of 64.
    alphaMap->SetPixel(7, 7, Color32(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(stain.Progress(), 17.0f / 64.0f);
}

TEST_F(StainProgressTest, ReadingsFollowTheMaskTheMaterialShowsWhenItIsReplaced) {
    Built built = Make<Game::BloodStain>();
    Game::TextureDrawer& drawer = *built.drawer;
    EXPECT_FLOAT_EQ(built.stain->Progress(), 64.0f / (32 * 32));

    // Re-initialised at another size, the drawer makes (and binds) a new mask.
    drawer.m_maskWidth = drawer.m_maskHeight = 16;
    drawer.InitializeAlphaTexture();
    Wipe(drawer, {0.5f, 0.5f}, 1.0f);
    const Engine::PaintableTexture& small = *drawer.alphaTexture();
    ASSERT_EQ(small.width(), 16);
    EXPECT_FLOAT_EQ(built.stain->Progress(), ScannedProgress(small, 16 * 16, 1.0f));

    // A map that is no drawer's is scanned, and follows its own pixels.
    auto plain = Tests::SolidTexture(4, kOpaque, 2, kClear);  // 4 of 16 clean
    built.renderer->material()->SetTexture(Game::TextureDrawer::kAlphaMap, plain);
    EXPECT_FLOAT_EQ(built.stain->Progress(), 4.0f / 16.0f);
    plain->SetPixel(3, 3, kClear);
    EXPECT_FLOAT_EQ(built.stain->Progress(), 5.0f / 16.0f);

    // Bound again, the drawer's mask is read from its kept count.
    drawer.InitializeAlphaTexture();
    Wipe(drawer, {0.25f, 0.25f}, 1.0f);
    EXPECT_FLOAT_EQ(built.stain->Progress(), ScannedProgress(*drawer.alphaTexture(), 16 * 16, 1.0f));
}

TEST_F(StainProgressTest, RedAtTwentyFiveCountsAsCleanedAndTwentySixDoesNot) {
    struct Case {
        std::uint8_t red;
        bool transparent;
    };
    const Case cases[] = {{0, true}, {25, true}, {26, false}, {255, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.red));
        EXPECT_EQ(TextureExtensions::IsTransparent(c.red), c.transparent);
        // One odd pixel in a mask of opaque ones; the other channels must not matter.
        Engine::Texture2D plain(4, 4, Color32(255, 0, 0, 0));
        plain.SetPixel(1, 2, Color32(c.red, 255, 255, 255));
        // The channel and the limit passed here define what the mask counts as it is painted. They
        // must be the ones TextureExtensions uses, or its maintained count would not be taken.
        Engine::PaintableTexture mask(4, 4, Color32(255, 0, 0, 0), TextureExtensions::kRedChannel,
                                      TextureExtensions::kTransparentMaxRed);
        // The mask starts with no cleaned pixel, so the expected count of 0 or 1 also shows that
        // FillFrom brings the maintained count up to date.
        mask.FillFrom(plain);
        const int expected = c.transparent ? 1 : 0;
        EXPECT_EQ(TextureExtensions::GetTransparentPixels(plain), expected);
        EXPECT_EQ(TextureExtensions::GetTransparentPixels(mask), expected);
        EXPECT_EQ(TextureExtensions::GetOpaquePixels(plain), 16 - expected);
        EXPECT_EQ(TextureExtensions::GetOpaquePixels(mask), 16 - expected);
        EXPECT_EQ(TextureExtensions::GetAllPixels(mask), 16);
    }
}

TEST_F(StainProgressTest, MaskCountingAnotherClassIsScannedInstead) {
    // Counting alpha, not red: the maintained count means something else and must not be used.
    Engine::PaintableTexture mask(4, 4, Color32(0, 0, 0, 255), 3, 0);
    EXPECT_FALSE(TextureExtensions::CountsTransparentPixels(mask));
    EXPECT_EQ(mask.paintedCount(), 0);
    // Every alpha is 255, above the limit of 0, so the mask's own count is 0; every red is 0, so a
    // scan finds 16. Taking the wrong count would therefore show up here.
    EXPECT_EQ(TextureExtensions::GetTransparentPixels(mask), 16);
}

TEST_F(StainProgressTest, ACheckAtTheTargetOfNinetyPercentCompletesOnceAndReadingsStayAtOne) {
    // A 10 x 10 mask whose top two rows start opaque: 80 of 100 pixels clean.
    auto main = Tests::SolidTexture(10, kClear);
    for (int y = 8; y < 10; ++y)
        for (int x = 0; x < 10; ++x) main->SetPixel(x, y, kOpaque);
    Engine::GameObject& object = Tests::StainObject(*scene, "Ninety", main);
    auto& drawer = object.AddComponent<Game::TextureDrawer>();
    auto& stain = object.AddComponent<Game::BloodStain>();
    auto& counter = object.AddComponent<CallCounter>();
    stain.m_meshRenderer = object.GetComponent<Engine::MeshRenderer>();
    stain.m_targetProgress = 0.9f;
    stain.m_onStainCompleted.AddCall(counter, "Count");
    object.SetActive(true);

    EXPECT_FLOAT_EQ(stain.Progress(), 0.8f / 0.9f);
    EXPECT_EQ(counter.calls, 0);

    const auto cleanedUpTo = [&](int cleanRows9) {
        auto state = std::make_shared<Engine::Texture2D>(*main);
        for (int x = 0; x < cleanRows9; ++x) state->SetPixel(x, 8, kClear);
        drawer.alphaTexture()->FillFrom(*state);
    };
    cleanedUpTo(9);  // 89 %
    EXPECT_LT(stain.CheckCompletion(), 1.0f);
    EXPECT_FALSE(stain.IsCompleted());
    cleanedUpTo(10);  // 90 %: exactly the target
    EXPECT_EQ(stain.Progress(), 1.0f);
    EXPECT_FALSE(stain.IsCompleted()) << "reading the progress completes nothing";
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(stain.CheckCompletion(), 1.0f);
    EXPECT_EQ(stain.CheckCompletion(), 1.0f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(stain.IsCompleted());

    // Progress is measured afresh: it drops when the mask fills back in, yet the stain stays completed
    // and its event does not fire a second time.
    drawer.InitializeAlphaTexture();
    EXPECT_FLOAT_EQ(stain.CheckCompletion(), 0.8f / 0.9f);
    cleanedUpTo(10);
    EXPECT_EQ(stain.CheckCompletion(), 1.0f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(stain.IsCompleted());
}

TEST_F(StainProgressTest, StainWithNothingToMeasureReadsZero) {
    // No mask texture on a maskable stain, and no alpha map at all: nothing to count against.
    Engine::GameObject& object = Tests::StainObject(*scene, "Empty", Tests::SolidTexture(4, kOpaque));
    auto& stain = object.AddComponent<Game::MaskableStain>();
    stain.m_meshRenderer = object.GetComponent<Engine::MeshRenderer>();
    object.SetActive(true);
    // With a target of 0 the usual division would be 0 / 0, so the expected reading is a plain 0
    // and the stain must not complete.
    EXPECT_EQ(stain.TargetPixels(), 0);
    EXPECT_EQ(stain.Progress(), 0.0f);
    EXPECT_FALSE(stain.IsCompleted());
}

TEST_F(StainProgressTest, AZeroTargetIsMetByAnUntouchedMaskAndCompletesTheStain) {
    Engine::GameObject& object = Tests::StainObject(*scene, "NoGoal", Tests::SolidTexture(8, kOpaque));
    object.AddComponent<Game::TextureDrawer>();
    auto& stain = object.AddComponent<Game::BloodStain>();
    auto& counter = object.AddComponent<CallCounter>();
    stain.m_meshRenderer = object.GetComponent<Engine::MeshRenderer>();
    stain.m_targetProgress = 0.0f;
    stain.m_onStainCompleted.AddCall(counter, "Count");
    object.SetActive(true);
    EXPECT_EQ(stain.CheckCompletion(), 1.0f);
    EXPECT_TRUE(stain.IsCompleted());
    EXPECT_EQ(counter.calls, 1);
}

}  // namespace

// Registers the component type under a name of its own; it stands outside the unnamed namespace,
// whose CallCounter is still visible in this file.
ENGINE_COMPONENT_AS(CallCounter, "Tests.Painting.CallCounter")
