/*
 * Builds canvases into vertices and batches on the CPU and checks the result without drawing it.
 * Elements are visited in hierarchy order. A quad may join an earlier batch with the same texture
 * as long as it does not overlap something drawn in between, because that would change what ends
 * up on top. Plain colours carry no texture of their own and can use white texels inside a font's
 * texture, which lets a button and its label share a draw call. Build runs the whole sequence for
 * one canvas.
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
#include "tests/engine/ui/UIFixture.h"

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;

// The CPU half of UI drawing: which quads a canvas makes, where, and how they group into draw calls.
class UiBatchBuilderTest : public Tests::UIFixture {
protected:
    // Leaving the texture null makes a plain coloured rectangle.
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

    // Canvases are fitted first, so that a changed screen size or scaler is reflected in the
    // quads. Clear then drops the previous result, which lets a test call this repeatedly and
    // count from zero.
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

    static std::shared_ptr<Engine::Texture2D> Sprite(const std::string& name) {
        auto texture = std::make_shared<Engine::Texture2D>(4, 4, Color32(255, 255, 255, 255));
        texture->SetName(name);
        return texture;
    }

    // The builder is constructed from textures, and members are initialised in the order of their
    // declaration, so this one has to stay first.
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
    // At scale 0.5 the position (100, 200) becomes (50, 100) and the size (300, 400) becomes 150 x
    // 200. The corners start at the low x and y, go up in y, across in x and back down.
    const float want[4][2] = {{50, 100}, {50, 300}, {200, 300}, {200, 100}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, want[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, want[i][1]) << i;
    }
    // 0.5 * 255 = 127.5, which is rounded up to 128.
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 128));

    // Preserving a 4 x 4 sprite's aspect in a 300 x 400 rectangle centres a square in it.
    image.SetTexture(Sprite("square"));
    image.SetPreserveAspect(true);
    Build(canvas);
    // The rectangle is 150 x 200 pixels on screen, so the largest square has a side of 150. The
    // spare 50 pixels of height are split in two, which puts the square between y = 100 + 25 and
    // 300 - 25.
    EXPECT_FLOAT_EQ(builder.vertices()[0].x, 50.0f);
    EXPECT_FLOAT_EQ(builder.vertices()[0].y, 125.0f);
    EXPECT_FLOAT_EQ(builder.vertices()[2].y, 275.0f);
}

TEST_F(UiBatchBuilderTest, OnlyVisibleGraphicsMakeQuads) {
    auto& canvas = MakeCanvas("Canvas");
    // The one image that should be drawn. Each of those after it has a single reason to be left
    // out: disabled component, inactive object, zero alpha, zero width or an invisible group above
    // it.
    MakeImage("Shown", canvas.gameObject(), {0, 0}, {10, 10});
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
    // The new group's own alpha is left alone, so ignoring the parents is enough to cut it off
    // from the zero alpha above.
    own.AddComponent<Engine::CanvasGroup>().SetIgnoreParentGroups(true);
    MakeImage("Under own", own, {0, 0}, {10, 10});
    Build(canvas);
    EXPECT_EQ(builder.quadCount(), 2u);

    // Groups above the canvas count as well.
    auto& above = Create("Above");
    above.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    canvas.gameObject().SetParent(&above);
    Build(canvas);
    // The first quad belongs to the opaque white image, so its alpha is the group's 0.5 alone,
    // rounded to 128.
    EXPECT_EQ(builder.vertices()[0].color.a, 128);
}

TEST_F(UiBatchBuilderTest, BatchesFollowTexturesAndOverlap) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Engine::Rect>> images;  // texture ("" for a colour), where
        std::vector<std::string> batches;
    };
    // a covers x 0 to 10 and b covers 20 to 30, while over runs from 5 to 25 and is higher up, so
    // it touches both of them although they do not touch each other.
    const Engine::Rect a(0, 0, 10, 10), b(20, 0, 10, 10), over(5, 5, 20, 10);
    // In the second case the last A lies clear of B and moves into the first batch. In the third
    // it overlaps B, and drawing it earlier would put it underneath, so a third batch is needed.
    // The last case shows that the same rule holds for plain colours.
    const std::vector<Case> cases = {
        {"one sprite apart", {{"A", a}, {"A", b}}, {"A"}},
        {"two sprites apart, interleaved", {{"A", a}, {"B", b}, {"A", Engine::Rect(40, 0, 5, 5)}}, {"A", "B"}},
        {"another sprite between overlapping ones", {{"A", a}, {"B", over}, {"A", b}}, {"A", "B", "A"}},
        {"overlapping ones of the same sprite", {{"A", a}, {"A", over}}, {"A"}},
        {"colours with no text", {{"", a}, {"A", over}, {"", b}}, {"white", "A", "white"}},
    };
    std::map<std::string, std::shared_ptr<Engine::Texture2D>> sprites{{"A", Sprite("A")}, {"B", Sprite("B")}};
    for (const Case& c : cases) {
        // Each case gets a canvas of its own, switched off once checked, so no images carry over
        // to the next.
        auto& canvas = MakeCanvas(c.name);
        for (const auto& [texture, rect] : c.images) {
            MakeImage("Image", canvas.gameObject(), rect.position(), rect.size(),
                      *texture ? sprites[texture] : nullptr);
        }
        Build(canvas);
        EXPECT_EQ(BatchTextures(), c.batches) << c.name;
        canvas.gameObject().SetActive(false);
    }
}

TEST_F(UiBatchBuilderTest, PlainRectanglesJoinTheTextOfTheirGroupThroughItsWhiteRows) {
    auto& canvas = MakeCanvas("Canvas");
    Engine::Text* label = nullptr;
    for (int i = 0; i < 3; ++i) {
        // The buttons are 30 high and 40 apart, so none overlaps another button or its label. Each
        // label sits on top of its own button and must be drawn after it.
        auto& button = MakeImage("Button", canvas.gameObject(), {0, 40.0f * static_cast<float>(i)}, {100, 30});
        label = &MakeText("Label", button.gameObject(), {0, 0}, {100, 30});
    }
    Build(canvas);
    // Buttons and labels would need at least two batches if the plain rectangles used a texture of
    // their own.
    ASSERT_EQ(builder.batches().size(), 1u);
    const Engine::Texture2D* font = builder.batches()[0].texture;
    ASSERT_NE(font, nullptr);
    const Engine::UiTextures::FontTexture* info = &textures.ForFont(label->font());
    ASSERT_EQ(info->texture, font);
    // The first quad is the first button, sampling the white rows, which really are white.
    EXPECT_EQ(builder.vertices()[0].u, info->whiteUv.x);
    EXPECT_EQ(builder.vertices()[0].v, info->whiteUv.y);
    // Turns the texture coordinate back into a pixel row. Both ends of that row are tested, since
    // a quad may sample anywhere across it.
    const int row = static_cast<int>(info->whiteUv.y * static_cast<float>(font->height()));
    EXPECT_EQ(font->GetPixel(0, row), Color32(255, 255, 255, 255));
    EXPECT_EQ(font->GetPixel(font->width() - 1, row), Color32(255, 255, 255, 255));

    // Built again unchanged, the same storage is reused.
    const Engine::UiVertex* storage = builder.vertices().data();
    Build(canvas);
    EXPECT_EQ(builder.vertices().data(), storage);
}

TEST_F(UiBatchBuilderTest, ASpriteThatCannotBeLoadedIsLoggedOnceAndDrawsAsAColour) {
    Engine::LogCapture log;
    auto& canvas = MakeCanvas("Canvas");
    // The image has no texture set, so the sprite name is its one source for a picture.
    MakeImage("Icon", canvas.gameObject(), {0, 0}, {10, 10}).SetSprite("0123456789abcdef0123456789abcdef");
    Build(canvas);
    // The second build meets the same missing sprite. The failure has to be remembered, or the
    // error would be logged again on every build.
    Build(canvas);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(BatchTextures(), std::vector<std::string>{"white"});
}
