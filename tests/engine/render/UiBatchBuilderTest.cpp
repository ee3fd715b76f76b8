/*
 * Builds canvases into vertices, batches and layers on the CPU and checks the numbers, without
 * drawing anything. Elements are laid out through the UI fixture, then Build fits the canvases to
 * the screen and feeds one canvas to the builder, whose output is read back. Vertices come four to
 * a quad in drawing order, so quad n starts at vertex 4n, and many checks index them that way. The
 * output describes the latest Build only, so a changed element shows up after building again.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UiBatchBuilder.h"
#include "engine/render/UiTextures.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextOutline.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;

// The CPU half of UI drawing: which quads a canvas makes, where, and how they group into draw calls.
class UiBatchBuilderTest : public Tests::UIFixture {
protected:
    // A null texture gives a plain coloured rectangle, which BatchTextures reports as "white"
    // unless the rectangle has joined a text's batch.
    Engine::Image& MakeImage(const std::string& name, Engine::GameObject& parent, Vector2 at, Vector2 size,
                             std::shared_ptr<Engine::Texture2D> texture = nullptr) {
        auto& image = MakeElement(name, parent, at, size).AddComponent<Engine::Image>();
        image.SetTexture(std::move(texture));
        return image;
    }
    Engine::Text& MakeText(const std::string& name, Engine::GameObject& parent, Vector2 at, Vector2 size) {
        auto& text = MakeElement(name, parent, at, size).AddComponent<Engine::Text>();
        text.SetText("Hi");
        return text;
    }

    // Fitting comes first because the canvas scale decides the pixel positions of the quads. Clear
    // drops the previous result, so counts never add up over several builds, and the canvas has to
    // be added between BeginGroup and EndGroup.
    void Build(Engine::Canvas& canvas) {
        ui->FitCanvasesToScreen();
        builder.Clear();
        builder.BeginGroup();
        builder.AddCanvas(canvas);
        builder.EndGroup();
    }
    // The batches' texture names, null as "white".
    std::vector<std::string> BatchTextures() const {
        std::vector<std::string> names;
        for (const Engine::UiBatch& b : builder.batches()) names.push_back(b.texture ? b.texture->name() : "white");
        return names;
    }

    // The name is how BatchTextures tells sprites apart, and the square 4 x 4 size is what the
    // aspect check relies on.
    static std::shared_ptr<Engine::Texture2D> Sprite(const std::string& name) {
        auto texture = std::make_shared<Engine::Texture2D>(4, 4, Color32(255, 255, 255, 255));
        texture->SetName(name);
        return texture;
    }

    // Must stay declared before the builder, which is constructed from it: members are initialised
    // in declaration order and destroyed in reverse.
    Engine::UiTextures textures;
    Engine::UiBatchBuilder builder{textures};
};

TEST_F(UiBatchBuilderTest, QuadsLandOnTheScreenPixelsOfTheScaledCanvas) {
    ui->SetScreenSize(540, 960);  // half the scaler's reference: scale 0.5
    auto& canvas = MakeCanvas("Canvas");
    canvas.gameObject().AddComponent<Engine::CanvasScaler>();
    auto& image = MakeImage("Panel", canvas.gameObject(), {100, 200}, {300, 400});
    image.SetColor(Color(1, 0, 0, 0.5f));
    Build(canvas);
    ASSERT_EQ(builder.quadCount(), 1u);
    const auto& v = builder.vertices();
    // Corners run from the minimum corner up the left side, across and down the right. At scale
    // 0.5 the position (100, 200) becomes (50, 100), and the size 300 x 400 becomes 150 x 200, so
    // the far corner is (200, 300).
    const float want[4][2] = {{50, 100}, {50, 300}, {200, 300}, {200, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, want[i][1]) << i;
    }
    // An alpha of 0.5 is 127.5 of 255 and rounds up to 128; the later alpha checks use the same
    // rounding.
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 128));

    // Preserving a 4 x 4 sprite's aspect in a 300 x 400 rectangle centres a square in it.
    image.SetTexture(Sprite("square"));
    // The largest square that fits is 300 wide, leaving 50 units above and below. It spans y = 250
    // to 550 on the canvas, which is 125 to 275 on screen, while x still starts at 50.
    image.SetPreserveAspect(true);
    Build(canvas);
    EXPECT_FLOAT_EQ(builder.vertices()[0].x, 50.0f);
    EXPECT_FLOAT_EQ(builder.vertices()[0].y, 125.0f);
    EXPECT_FLOAT_EQ(builder.vertices()[2].y, 275.0f);
}

TEST_F(UiBatchBuilderTest, OnlyVisibleGraphicsMakeQuads) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage("Shown", canvas.gameObject(), {0, 0}, {10, 10});
    // From here on each image has one reason of its own to be left out: a disabled component, an
    // inactive object, zero alpha, zero width, or a parent group with zero alpha.
    MakeImage("Disabled", canvas.gameObject(), {0, 0}, {10, 10}).SetEnabled(false);
    MakeImage("Inactive", canvas.gameObject(), {0, 0}, {10, 10}).gameObject().SetActive(false);
    MakeImage("Clear", canvas.gameObject(), {0, 0}, {10, 10}).SetColor(Color(1, 1, 1, 0));
    MakeImage("Empty", canvas.gameObject(), {0, 0}, {0, 10});
    auto& hidden = MakeElement("Hidden", canvas.gameObject(), {0, 0}, {10, 10});
    hidden.AddComponent<Engine::CanvasGroup>().SetAlpha(0.0f);
    MakeImage("Under hidden", hidden, {0, 0}, {10, 10});
    Build(canvas);
    EXPECT_EQ(builder.quadCount(), 1u);

    // A group that ignores its parents shows again under an invisible one.
    auto& own = MakeElement("Own", hidden, {0, 0}, {10, 10});
    // Group alphas multiply down the hierarchy. Ignoring the parents cuts that product here, so
    // the zero from "Hidden" no longer reaches the image below.
    own.AddComponent<Engine::CanvasGroup>().SetIgnoreParentGroups(true);
    MakeImage("Under own", own, {0, 0}, {10, 10});
    Build(canvas);
    EXPECT_EQ(builder.quadCount(), 2u);

    // Groups above the canvas count as well.
    auto& above = Create("Above");
    above.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    // Vertex 0 belongs to "Shown", which has no group of its own, so its alpha of 128 can only
    // come from the group above the canvas.
    canvas.gameObject().SetParent(&above);
    Build(canvas);
    EXPECT_EQ(builder.vertices()[0].color.a, 128);
}

TEST_F(UiBatchBuilderTest, BatchesFollowTexturesAndOverlap) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Engine::Rect>> images;  // texture ("" for a colour), where
        std::vector<std::string> batches;
    };
    // The rectangles a and b are apart, while over spans x = 5 to 25 and y = 5 to 15 and so
    // touches both. An image may join an earlier batch only if it overlaps nothing drawn in
    // between. In the third case the last A lies on top of B, and moving it into the first batch
    // would put it underneath.
    const Engine::Rect a(0, 0, 10, 10), b(20, 0, 10, 10), over(5, 5, 20, 10);
    const std::vector<Case> cases = {
        {"one sprite apart", {{"A", a}, {"A", b}}, {"A"}},
        {"two sprites apart, interleaved", {{"A", a}, {"B", b}, {"A", Engine::Rect(40, 0, 5, 5)}}, {"A", "B"}},
        {"another sprite between overlapping ones", {{"A", a}, {"B", over}, {"A", b}}, {"A", "B", "A"}},
        {"overlapping ones of the same sprite", {{"A", a}, {"A", over}}, {"A"}},
        {"colours with no text", {{"", a}, {"A", over}, {"", b}}, {"white", "A", "white"}},
    };
    std::map<std::string, std::shared_ptr<Engine::Texture2D>> sprites{{"A", Sprite("A")}, {"B", Sprite("B")}};
    for (const Case& c : cases) {
        auto& canvas = MakeCanvas(c.name);
        for (const auto& [texture, rect] : c.images) {
            // Images are created in list order, which is also their drawing order. The test on the
            // first character turns the empty name into a null texture.
            MakeImage("Image", canvas.gameObject(), rect.position(), rect.size(),
                      *texture ? sprites[texture] : nullptr);
        }
        Build(canvas);
        EXPECT_EQ(BatchTextures(), c.batches) << c.name;
        canvas.gameObject().SetActive(false);
    }
}

// A fading group whose parts overlap becomes a layer: its batches are consecutive, their colours
// leave the group's opacity out, and the layer carries it. One whose parts do not overlap fades
// part by part, as before.
TEST_F(UiBatchBuilderTest, AFadingGroupWithOverlappingPartsIsALayer) {
    auto& canvas = MakeCanvas("Canvas");
    MakeImage("Before", canvas.gameObject(), {0, 0}, {10, 10});
    auto& panel = MakeElement("Panel", canvas.gameObject(), {0, 0}, {100, 100});
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    MakeImage("Back", panel, {20, 20}, {40, 40}).SetColor(Color(1, 1, 1, 0.5f));
    MakeImage("Front", panel, {30, 30}, {40, 40});
    // This subtree sits inside the panel but opts out of its group, so it must end up outside the
    // layer and must not stretch its bounds.
    auto& own = MakeElement("Own", panel, {0, 0}, {100, 100});
    own.AddComponent<Engine::CanvasGroup>().SetIgnoreParentGroups(true);
    MakeImage("Under own", own, {80, 80}, {10, 10});
    MakeImage("After", canvas.gameObject(), {90, 0}, {10, 10});

    group.SetAlpha(0.5f);
    Build(canvas);
    ASSERT_EQ(builder.layers().size(), 1u);
    EXPECT_FLOAT_EQ(builder.layers()[0].alpha, 0.5f);
    // The bounds are the union of the group's own parts: Back covers 20 to 60 and Front 30 to 70,
    // giving 20 to 70. The opted-out image at 80 to 90 is not counted.
    EXPECT_FLOAT_EQ(builder.layers()[0].bounds.xMin(), 20.0f);
    EXPECT_FLOAT_EQ(builder.layers()[0].bounds.xMax(), 70.0f);
    std::vector<int> layerOfQuad;
    // Batches may hold several quads, so each layer index is repeated by its batch's quad count.
    // That gives one entry per quad, however the quads were batched; -1 means no layer.
    for (const Engine::UiBatch& b : builder.batches()) layerOfQuad.insert(layerOfQuad.end(), b.quadCount, b.layer);
    ASSERT_EQ(layerOfQuad.size(), 5u);
    EXPECT_EQ(layerOfQuad, (std::vector<int>{-1, 0, 0, -1, -1})) << "before, the layer, then the rest";
    const auto& v = builder.vertices();
    // Quads are Before, Back, Front, Under own and After, so vertices 4, 8 and 12 start the middle
    // three. Back shows 128 from its own 0.5; with the group's 0.5 multiplied in it would be 64.
    EXPECT_EQ(v[4].color.a, 128) << "the back keeps its own opacity inside the layer";
    EXPECT_EQ(v[8].color.a, 255) << "the front is opaque inside the layer";
    EXPECT_EQ(v[12].color.a, 255) << "a group ignoring its parents is not faded by the layer";

    // Parts that do not overlap just take the opacity.
    panel.child(1).GetComponent<Engine::RectTransform>()->SetAnchoredPosition({70, 70});
    Build(canvas);
    EXPECT_TRUE(builder.layers().empty());
    for (const Engine::UiBatch& b : builder.batches()) EXPECT_EQ(b.layer, -1);
    // Without a layer the group's opacity goes into the colours: Back gets 0.5 x 0.5 = 0.25, or
    // 64, and Front gets 0.5, or 128.
    EXPECT_EQ(builder.vertices()[4].color.a, 64);
    EXPECT_EQ(builder.vertices()[8].color.a, 128);

    // Opaque or hidden groups are never layers.
    panel.child(1).GetComponent<Engine::RectTransform>()->SetAnchoredPosition({30, 30});
    // Front is back on top of Back, so overlap alone would call for a layer. At alpha 0 there is
    // nothing to draw, and at 1 nothing to fade.
    for (const float alpha : {0.0f, 1.0f}) {
        group.SetAlpha(alpha);
        Build(canvas);
        EXPECT_TRUE(builder.layers().empty()) << alpha;
    }
}

// An outlined text draws eight copies of its glyphs around itself in the effect colour, under it.
TEST_F(UiBatchBuilderTest, AnOutlinedTextDrawsItsBorderUnderItsGlyphs) {
    auto& canvas = MakeCanvas("Canvas");
    auto& text = MakeText("Praise", canvas.gameObject(), {100, 100}, {400, 100});
    text.SetColor(Color(1.0f, 0.6f, 0.1f, 1.0f));
    Build(canvas);
    const std::size_t glyphs = builder.quadCount();
    ASSERT_GT(glyphs, 0u);
    // Copied by value, because the next Build rewrites the vertices.
    const float plainX = builder.vertices()[0].x;

    auto& outline = text.gameObject().AddComponent<Engine::TextOutline>();
    outline.SetEffectColor(Color(0, 0, 0, 0.5f));
    outline.SetEffectDistance({3, 2});
    Build(canvas);
    // Eight border copies plus the glyphs themselves make nine quads per glyph.
    ASSERT_EQ(builder.quadCount(), glyphs * 9);
    const auto& v = builder.vertices();
    EXPECT_EQ(v[0].color, Color32(0, 0, 0, 128)) << "the border comes first";
    EXPECT_FLOAT_EQ(v[0].x, plainX - 3.0f) << "pushed out by the effect distance";
    // Skips eight copies of all glyph quads at four vertices each; with two glyph quads that would
    // be vertex 64.
    EXPECT_EQ(v[glyphs * 8 * 4].color, Color32(text.color())) << "the glyphs last, in the text's colour";
    EXPECT_FLOAT_EQ(v[glyphs * 8 * 4].x, plainX);
    EXPECT_EQ(builder.batches().size(), 1u) << "one draw call for border and glyphs";

    // Fading, its glyphs cover its border, so it fades as one picture.
    text.gameObject().AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    Build(canvas);
    ASSERT_EQ(builder.layers().size(), 1u);
    EXPECT_FLOAT_EQ(builder.layers()[0].alpha, 0.5f);
    EXPECT_EQ(builder.vertices()[0].color.a, 128) << "inside the layer the border keeps its own opacity";
}

TEST_F(UiBatchBuilderTest, PlainRectanglesJoinTheTextOfTheirGroupThroughItsWhiteRows) {
    auto& canvas = MakeCanvas("Canvas");
    Engine::Text* label = nullptr;
    for (int i = 0; i < 3; ++i) {
        // The buttons start at y = 0, 40 and 80 and are 30 high, so none overlaps another. Each
        // label is a child of its button and so is drawn over it.
        auto& button = MakeImage("Button", canvas.gameObject(), {0, 40.0f * static_cast<float>(i)}, {100, 30});
        label = &MakeText("Label", button.gameObject(), {0, 0}, {100, 30});
    }
    Build(canvas);
    // Rectangles and labels with separate textures could not share one draw call. A single batch
    // is possible because the font's texture also holds white pixels that a plain rectangle can
    // sample.
    ASSERT_EQ(builder.batches().size(), 1u);
    const Engine::Texture2D* font = builder.batches()[0].texture;
    ASSERT_NE(font, nullptr);
    const Engine::UiTextures::FontTexture* info = &textures.ForFont(label->font());
    ASSERT_EQ(info->texture, font);
    // The first quad is the first button, sampling the white rows, which really are white.
    EXPECT_EQ(builder.vertices()[0].u, info->whiteUv.x);
    EXPECT_EQ(builder.vertices()[0].v, info->whiteUv.y);
    // Converts the texture coordinate back to a pixel row: 0.5 in a texture 64 high would be row
    // 32. Both ends of that row are then checked for opaque white.
    const int row = static_cast<int>(info->whiteUv.y * static_cast<float>(font->height()));
    EXPECT_EQ(font->GetPixel(0, row), Color32(255, 255, 255, 255));
    EXPECT_EQ(font->GetPixel(font->width() - 1, row), Color32(255, 255, 255, 255));

    // Built again unchanged, the same storage is reused.
    const Engine::UiVertex* storage = builder.vertices().data();
    Build(canvas);
    EXPECT_EQ(builder.vertices().data(), storage);
}

TEST_F(UiBatchBuilderTest, ASpriteThatCannotBeLoadedIsLoggedOnceAndDrawsAsAColour) {
    // Starts capturing before the sprite is set, so an error is counted whether it is raised by
    // setting the sprite or by building.
    Engine::LogCapture log;
    auto& canvas = MakeCanvas("Canvas");
    MakeImage("Icon", canvas.gameObject(), {0, 0}, {10, 10}).SetSprite("0123456789abcdef0123456789abcdef");
    Build(canvas);
    // The second build meets the same failed sprite again, and the count of one below shows that
    // it is not reported for every build.
    Build(canvas);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(BatchTextures(), std::vector<std::string>{"white"});
}
