#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/OffscreenGlContext.h"
#include "engine/camera/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/runtime/FrameWiring.h"
#include "support/OffscreenGlFixture.h"

using Engine::Color;
using Engine::Color32;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Not square, so a swapped axis shows.
constexpr int kWidth = 96;
constexpr int kHeight = 128;

struct Rgb {
    int r, g, b;
};

// Pixel rectangles in screen pixels from the bottom-left, like the canvas.
struct Box {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

}  // namespace

// Draws canvases over a camera's clear into a small offscreen framebuffer and reads them back. A
// canvas without a scaler has scale 1, so UI units are the framebuffer's pixels.
class GlUiRendererTest : public Tests::OffscreenGlFixture {
protected:
    GlUiRendererTest() : OffscreenGlFixture(kWidth, kHeight, "UI") {}

    void SetUp() override {
        OffscreenGlFixture::SetUp();
        if (IsSkipped()) return;
        ui = std::make_unique<Engine::UISystem>(app->world(), app->input(), Engine::PlatformScreen(app->platform()));
        uiFrame = Engine::WireToFrame(*app, *ui);
        camera = &scene->CreateGameObject("Camera").AddComponent<Engine::Camera>();
        camera->SetBackgroundColor(Color(0, 0, 0, 1));
    }

    void TearDown() override {
        uiFrame.Dispose();
        ui.reset();
        OffscreenGlFixture::TearDown();
    }

    Engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Engine::GameObject& go = scene->CreateGameObject(name);
        go.AddComponent<Engine::RectTransform>();
        go.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
        return go;
    }

    Engine::GameObject& MakeElement(const std::string& name, Engine::GameObject& parent, const Box& box) {
        Engine::GameObject& go = scene->CreateGameObject(name, &parent);
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rt.SetPivot(Vector2(0.0f));
        rt.SetSizeDelta(Vector2(static_cast<float>(box.x1 - box.x0), static_cast<float>(box.y1 - box.y0)));
        rt.SetAnchoredPosition(Vector2(static_cast<float>(box.x0), static_cast<float>(box.y0)));
        return go;
    }

    Engine::Image& MakeImage(const std::string& name, Engine::GameObject& parent, const Box& box, const Color& color) {
        auto& image = MakeElement(name, parent, box).AddComponent<Engine::Image>();
        image.SetColor(color);
        return image;
    }

    void Render() {
        ui->FitCanvasesToScreen();
        OffscreenGlFixture::Render();
    }

    // (x, y) from the bottom-left; the read-back image has its top row first.
    Rgb Pixel(int x, int y) const {
        const std::size_t row = static_cast<std::size_t>(kHeight - 1 - y);
        const std::size_t i = (row * kWidth + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }

    static bool Near(const Rgb& a, const Rgb& b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    void ExpectPixel(int x, int y, const Rgb& want, int tolerance, const std::string& where) const {
        const Rgb got = Pixel(x, y);
        EXPECT_TRUE(Near(got, want, tolerance)) << where << " at (" << x << ", " << y << "): got " << got.r << ","
                                                << got.g << "," << got.b << " want " << want.r << "," << want.g << ","
                                                << want.b;
    }

    std::unique_ptr<Engine::UISystem> ui;

    Engine::Subscription uiFrame;
    Engine::Camera* camera = nullptr;
};

TEST_F(GlUiRendererTest, AnImageCoversExactlyItsRectangleWithItsColour) {
    auto& canvas = MakeCanvas("Canvas");
    const Box box{10, 20, 41, 67};
    MakeImage("Panel", canvas, box, Color(1.0f, 0.5f, 0.0f, 1.0f));
    Render();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb want = box.Contains(x, y) ? Rgb{255, 128, 0} : Rgb{0, 0, 0};
            if (!Near(Pixel(x, y), want, 1) && ++wrong <= 5) ExpectPixel(x, y, want, 1, "panel");
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(renderer->lastFrame().uiDrawCalls, 1);
    EXPECT_EQ(renderer->lastFrame().uiQuads, 1);

    // Without any camera the overlay still draws, over a black clear.
    scene->root(0).SetActive(false);
    Render();
    EXPECT_EQ(renderer->lastFrame().cameras, 0);
    ExpectPixel(20, 30, {255, 128, 0}, 1, "no camera");
}

TEST_F(GlUiRendererTest, AUiThatLooksAsBeforeKeepsItsBatchesAndEveryChangeShows) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panel = MakeImage("Panel", canvas, Box{10, 20, 40, 60}, Color(1, 0, 0, 1));
    auto& group = panel.gameObject().AddComponent<Engine::CanvasGroup>();
    auto& label = MakeElement("Label", canvas, Box{0, 90, 96, 120}).AddComponent<Engine::Text>();
    label.SetText("12");
    const auto builds = [this] { return renderer->lastFrame().uiBatchBuilds; };
    // Built the first time and again the frame after a change; from then on kept.
    const auto settle = [&](const std::string& where) {
        Render();
        EXPECT_EQ(builds(), 1) << where << ": the frame after a change is built";
        Render();
        EXPECT_EQ(builds(), 0) << where << ": kept while nothing changes";
        Render();
        EXPECT_EQ(builds(), 0) << where;
        EXPECT_GE(renderer->lastFrame().uiDrawCalls, 1) << where << ": still drawn";
    };
    Render();
    EXPECT_EQ(builds(), 1);
    settle("at first");
    ExpectPixel(20, 30, {255, 0, 0}, 1, "kept batches draw the panel");

    struct Change {
        std::string name;
        std::function<void()> apply;
        int x, y;  // a pixel that shows it
        Rgb want;
    };
    const Change changes[] = {
        {"colour", [&] { panel.SetColor(Color(0, 1, 0, 1)); }, 20, 30, {0, 255, 0}},
        {"layout", [&] { panel.rectTransform().SetAnchoredPosition(Vector2(50, 20)); }, 60, 30, {0, 255, 0}},
        {"group opacity", [&] { group.SetAlpha(0.0f); }, 60, 30, {0, 0, 0}},
        {"shown again", [&] { group.SetAlpha(1.0f); }, 60, 30, {0, 255, 0}},
        {"deactivated", [&] { panel.gameObject().SetActive(false); }, 60, 30, {0, 0, 0}},
        {"activated", [&] { panel.gameObject().SetActive(true); }, 60, 30, {0, 255, 0}},
        {"disabled", [&] { panel.SetEnabled(false); }, 60, 30, {0, 0, 0}},
        {"enabled", [&] { panel.SetEnabled(true); }, 60, 30, {0, 255, 0}},
    };
    for (const Change& c : changes) {
        c.apply();
        Render();
        EXPECT_EQ(builds(), 1) << c.name << " is seen at once";
        ExpectPixel(c.x, c.y, c.want, 1, c.name);
        settle(c.name);
        ExpectPixel(c.x, c.y, c.want, 1, c.name + ", kept");
    }
    // A text's new characters are new quads.
    const int quads = renderer->lastFrame().uiQuads;
    label.SetText("1234");
    Render();
    EXPECT_EQ(builds(), 1);
    EXPECT_EQ(renderer->lastFrame().uiQuads, quads + 2);
}

TEST_F(GlUiRendererTest, TextInksOnlyInsideItsRectangleWhereverItIsAligned) {
    struct Case {
        Engine::TextAnchor alignment;
        float wantX;  // where the ink's box sits in the rectangle: 0 left/bottom, 0.5 centre, 1 right/top
        float wantY;
    };
    const Case cases[] = {
        {Engine::TextAnchor::UpperLeft, 0.0f, 1.0f},
        {Engine::TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {Engine::TextAnchor::LowerRight, 1.0f, 0.0f},
    };
    auto& canvas = MakeCanvas("Canvas");
    const Box box{8, 30, 88, 100};
    auto& text = MakeElement("Label", canvas, box).AddComponent<Engine::Text>();
    // Too long for one line at this size: it has to wrap to stay inside.
    text.SetText("Hello wide world");
    text.SetFontSize(16);
    text.SetColor(Color(1, 1, 1, 1));
    ASSERT_TRUE(text.font().valid()) << Engine::Font::kDefaultPath;
    ASSERT_GT(text.lines().size(), 1u);
    for (const Case& c : cases) {
        text.SetAlignment(c.alignment);
        Render();
        const std::string where = "alignment " + std::to_string(static_cast<int>(c.alignment));
        int ink = 0, outside = 0;
        int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Pixel(x, y).r < 40) continue;
                ++ink;
                if (!box.Contains(x, y)) ++outside;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
        EXPECT_GT(ink, 100) << where;
        EXPECT_EQ(outside, 0) << where;
        // The gap left over on each side splits as the alignment says (a few pixels of bearing aside).
        const float gapLeft = static_cast<float>(minX - box.x0), gapRight = static_cast<float>(box.x1 - 1 - maxX);
        const float gapBottom = static_cast<float>(minY - box.y0), gapTop = static_cast<float>(box.y1 - 1 - maxY);
        EXPECT_NEAR(gapLeft / (gapLeft + gapRight), c.wantX, 0.2f) << where << " left " << gapLeft << " right " << gapRight;
        EXPECT_NEAR(gapBottom / (gapBottom + gapTop), c.wantY, 0.2f) << where << " bottom " << gapBottom << " top " << gapTop;
    }
    // Glyphs of one text share one draw call.
    EXPECT_EQ(renderer->lastFrame().uiDrawCalls, 1);
    EXPECT_GE(renderer->lastFrame().uiQuads, 12);
}

// Text drawn far smaller than its atlas keeps every glyph: each one's box shows ink, thin "i"s too.
TEST_F(GlUiRendererTest, SmallTextKeepsItsThinGlyphs) {
    auto& canvas = MakeCanvas("Canvas");
    const Box box{2, 40, 94, 60};
    auto& text = MakeElement("Small", canvas, box).AddComponent<Engine::Text>();
    text.SetText("windows iiil");
    text.SetFontSize(9);
    text.SetColor(Color(1, 1, 1, 1));
    text.SetAlignment(Engine::TextAnchor::MiddleLeft);
    ASSERT_TRUE(text.font().valid()) << Engine::Font::kDefaultPath;
    for (const float shift : {0.0f, 0.25f, 0.5f, 0.75f}) {
        // Every sub-pixel position: a stroke may fall between two pixel centres.
        text.rectTransform().SetAnchoredPosition(Vector2(static_cast<float>(box.x0) + shift, static_cast<float>(box.y0)));
        Render();
        const auto quads = text.GlyphQuads();
        ASSERT_EQ(quads.size(), 11u);
        for (std::size_t g = 0; g < quads.size(); ++g) {
            const Engine::Rect& q = quads[g].position;
            int brightest = 0;
            for (int y = static_cast<int>(q.yMin()) + box.y0; y <= static_cast<int>(q.yMax()) + box.y0; ++y) {
                for (int x = static_cast<int>(q.xMin() + shift) + box.x0; x <= static_cast<int>(q.xMax() + shift) + box.x0; ++x) {
                    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) brightest = std::max(brightest, Pixel(x, y).r);
                }
            }
            EXPECT_GT(brightest, 90) << "glyph " << g << " of '" << text.text() << "' shifted by " << shift;
        }
    }
}

TEST_F(GlUiRendererTest, GlyphsAreTheRightWayUp) {
    auto& canvas = MakeCanvas("Canvas");
    auto& text = MakeElement("T", canvas, {0, 0, kWidth, kHeight}).AddComponent<Engine::Text>();
    text.SetText("T");
    text.SetFontSize(80);
    text.SetAlignment(Engine::TextAnchor::MiddleCenter);
    Render();
    // A T's bar is at the top: the top rows of its ink are far wider than the bottom ones.
    auto rowInk = [&](int y) {
        int n = 0;
        for (int x = 0; x < kWidth; ++x) n += Pixel(x, y).r > 128 ? 1 : 0;
        return n;
    };
    int top = -1, bottom = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        if (rowInk(y) > 0) top = std::max(top, y), bottom = std::min(bottom, y);
    }
    ASSERT_GT(top - bottom, 20);
    EXPECT_GT(rowInk(top - 2), 3 * rowInk(bottom + 2));
}

TEST_F(GlUiRendererTest, CanvasGroupsMultiplyTheirAlphaDownTheHierarchy) {
    struct Case {
        float outer;
        float inner;
        bool innerIgnoresParents;
        int want;  // white over black
    };
    const Case cases[] = {
        {1.0f, 0.5f, false, 128},
        {0.5f, 1.0f, false, 128},
        {0.5f, 0.5f, false, 64},
        {0.5f, 0.5f, true, 128},
        {0.0f, 1.0f, false, 0},
        {0.0f, 1.0f, true, 255},
    };
    auto& canvas = MakeCanvas("Canvas");
    auto& outerObject = MakeElement("Outer", canvas, {0, 0, kWidth, kHeight});
    auto& outer = outerObject.AddComponent<Engine::CanvasGroup>();
    auto& innerObject = MakeElement("Inner", outerObject, {0, 0, kWidth, kHeight});
    auto& inner = innerObject.AddComponent<Engine::CanvasGroup>();
    MakeImage("White", innerObject, {20, 20, 60, 60}, Color(1, 1, 1, 1));
    for (const Case& c : cases) {
        outer.SetAlpha(c.outer);
        inner.SetAlpha(c.inner);
        inner.SetIgnoreParentGroups(c.innerIgnoresParents);
        Render();
        ExpectPixel(40, 40, {c.want, c.want, c.want}, 2,
                    "outer " + std::to_string(c.outer) + " inner " + std::to_string(c.inner) +
                        (c.innerIgnoresParents ? " ignoring parents" : ""));
        ExpectPixel(70, 70, {0, 0, 0}, 0, "beside the image");
    }

    // The image's own alpha multiplies in too, over a coloured background.
    outer.SetAlpha(1.0f);
    inner.SetAlpha(0.5f);
    inner.SetIgnoreParentGroups(false);
    camera->SetBackgroundColor(Color(0, 0, 1, 1));
    innerObject.child(0).GetComponent<Engine::Image>()->SetColor(Color(1, 0, 0, 0.5f));
    Render();
    ExpectPixel(40, 40, {64, 0, 191}, 2, "quarter red over blue");
}

// A fading panel fades as one picture: where its parts overlap, only the top one shows, at the
// panel's opacity, instead of the parts adding up into seams.
TEST_F(GlUiRendererTest, AFadingGroupFadesAsOnePictureWithoutSeamsWhereItsPartsOverlap) {
    auto& canvas = MakeCanvas("Canvas");
    auto& panelObject = MakeElement("Panel", canvas, {0, 0, kWidth, kHeight});
    auto& panel = panelObject.AddComponent<Engine::CanvasGroup>();
    MakeImage("Back", panelObject, {10, 10, 50, 50}, Color(0, 0, 1, 1));
    MakeImage("Front", panelObject, {30, 30, 70, 70}, Color(1, 0, 0, 1));
    MakeImage("Apart", canvas, {75, 100, 90, 120}, Color(1, 1, 1, 1));
    for (const float alpha : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE("panel at " + std::to_string(alpha));
        panel.SetAlpha(alpha);
        Render();
        const int a = static_cast<int>(std::lround(255.0f * alpha));
        ExpectPixel(20, 20, {0, 0, a}, 2, "the back alone");
        ExpectPixel(40, 40, {a, 0, 0}, 2, "the front over the back: no blue shows through");
        ExpectPixel(60, 60, {a, 0, 0}, 2, "the front alone");
        ExpectPixel(5, 5, {0, 0, 0}, 0, "beside the panel");
        ExpectPixel(80, 110, {255, 255, 255}, 0, "what is outside the group keeps its opacity");
    }
    panel.SetAlpha(1.0f);
    Render();
    ExpectPixel(40, 40, {255, 0, 0}, 0, "opaque again");
    ExpectPixel(20, 20, {0, 0, 255}, 0, "opaque again");
}

TEST_F(GlUiRendererTest, SortingOrderDecidesWhichCanvasIsOnTopThenHierarchyOrder) {
    auto& red = MakeCanvas("Red", 1);
    MakeImage("Red", red, {0, 0, 60, 60}, Color(1, 0, 0, 1));
    auto& green = MakeCanvas("Green", 0);  // later in the hierarchy, lower order
    MakeImage("Green", green, {30, 30, 90, 90}, Color(0, 1, 0, 1));
    Render();
    ExpectPixel(45, 45, {255, 0, 0}, 1, "red has the higher order");
    ExpectPixel(10, 10, {255, 0, 0}, 1, "red alone");
    ExpectPixel(80, 80, {0, 255, 0}, 1, "green alone");

    red.GetComponent<Engine::Canvas>()->SetSortingOrder(-1);
    Render();
    ExpectPixel(45, 45, {0, 255, 0}, 1, "green has the higher order");

    red.GetComponent<Engine::Canvas>()->SetSortingOrder(0);
    Render();
    ExpectPixel(45, 45, {0, 255, 0}, 1, "equal orders: the later canvas is on top");

    // Inside a canvas, later siblings and children draw over earlier ones.
    auto& blue = MakeImage("Blue", green.child(0), {0, 0, 10, 10}, Color(0, 0, 1, 1));
    Render();
    ExpectPixel(35, 35, {0, 0, 255}, 1, "child over its parent");
    blue.gameObject().SetActive(false);
    Render();
    ExpectPixel(35, 35, {0, 255, 0}, 1, "inactive child not drawn");
}

TEST_F(GlUiRendererTest, TheUiDrawsOverTheSceneAndCameraCanvasesDrawWithTheirCamera) {
    auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kUnlit));
    material->SetColor(Color(0, 0, 1, 1));
    auto& cube = scene->CreateGameObject("Cube");
    cube.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Cube);
    cube.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    cube.transform().SetPosition(Vector3(0, 0, 3));
    auto& canvas = MakeCanvas("Overlay");
    MakeImage("Badge", canvas, {40, 56, 56, 72}, Color(1, 1, 0, 1));
    Render();
    ExpectPixel(48, 64, {255, 255, 0}, 1, "the badge over the cube");
    ExpectPixel(48, 50, {0, 0, 255}, 1, "the cube beside the badge");

    // A camera-space canvas draws right after its camera, so a later camera that clears wipes it,
    // while the overlay stays on top of everything.
    auto& hud = MakeCanvas("Camera canvas");
    hud.GetComponent<Engine::Canvas>()->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
    hud.GetComponent<Engine::Canvas>()->SetWorldCamera(camera);
    MakeImage("Strip", hud, {0, 0, kWidth, 10}, Color(1, 0, 1, 1));
    Render();
    ExpectPixel(5, 5, {255, 0, 255}, 1, "camera canvas");
    auto& later = scene->CreateGameObject("Later camera").AddComponent<Engine::Camera>();
    later.SetDepth(1);
    later.SetBackgroundColor(Color(0, 1, 0, 1));
    Render();
    ExpectPixel(5, 5, {0, 255, 0}, 1, "wiped by the later camera's clear");
    ExpectPixel(48, 64, {255, 255, 0}, 1, "overlay after the last camera");
    // Without a camera that renders, it is an overlay.
    hud.GetComponent<Engine::Canvas>()->SetWorldCamera(nullptr);
    Render();
    ExpectPixel(5, 5, {255, 0, 255}, 1, "camera canvas with no camera");
}

TEST_F(GlUiRendererTest, ClearFlagsDecideWhatALaterCameraKeeps) {
    // The first camera sees a blue cube near it; the second, on its own layer, a red one further
    // away that the blue one hides when their depths are compared.
    constexpr int kFar = 5;
    auto cube = [&](const char* name, const Color& color, float z, int layer) -> Engine::GameObject& {
        auto material = std::make_shared<Engine::Material>(Engine::Shader::Find(Engine::BuiltinShaders::kUnlit));
        material->SetColor(color);
        auto& go = scene->CreateGameObject(name);
        go.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Cube);
        go.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
        go.transform().SetPosition(Vector3(0, 0, z));
        go.SetLayer(layer);
        return go;
    };
    cube("Near", Color(0, 0, 1, 1), 3.0f, 0);
    cube("Far", Color(1, 0, 0, 1), 6.0f, kFar).transform().SetLocalScale(Vector3(4.0f));
    camera->SetCullingMask(Engine::LayerMask::FromLayer(0));
    camera->SetBackgroundColor(Color(0, 0.5f, 0, 1));
    auto& second = scene->CreateGameObject("Second").AddComponent<Engine::Camera>();
    second.SetDepth(1);
    second.SetCullingMask(Engine::LayerMask::FromLayer(kFar));
    second.SetBackgroundColor(Color(1, 1, 1, 1));

    struct Case {
        Engine::CameraClearFlags flags;
        Rgb centre;  // the near cube is in front of the far one
        Rgb corner;  // only the first camera's background is there
    };
    const Case cases[] = {
        {Engine::CameraClearFlags::SolidColor, {255, 0, 0}, {255, 255, 255}},
        {Engine::CameraClearFlags::Depth, {255, 0, 0}, {0, 128, 0}},
        {Engine::CameraClearFlags::Nothing, {0, 0, 255}, {0, 128, 0}},
    };
    for (const Case& c : cases) {
        second.SetClearFlags(c.flags);
        Render();
        const std::string where = "flags " + std::to_string(static_cast<int>(c.flags));
        ExpectPixel(kWidth / 2, kHeight / 2, c.centre, 1, where + " centre");
        ExpectPixel(1, 1, c.corner, 1, where + " corner");
        // Beside the near cube the far one shows whatever the flags.
        ExpectPixel(kWidth / 2, kHeight / 2 + 30, {255, 0, 0}, 1, where + " far cube");
    }
    EXPECT_EQ(renderer->lastFrame().drawCalls, 2);
}

TEST_F(GlUiRendererTest, SlicedImagesKeepTheirBordersAndSpritesShareABatch) {
    // An 8 x 8 sprite: a 2-pixel red frame round a green middle.
    auto sprite = std::make_shared<Engine::Texture2D>(8, 8, Color32(255, 0, 0, 255));
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) sprite->SetPixel(x, y, Color32(0, 255, 0, 255));
    }
    sprite->SetFilterMode(Engine::FilterMode::Point);
    auto& canvas = MakeCanvas("Canvas");
    const Box box{10, 10, 90, 50};
    auto& image = MakeImage("Frame", canvas, box, Color(1, 1, 1, 1));
    image.SetTexture(sprite);
    image.SetType(Engine::ImageType::Sliced);
    image.SetBorder(Engine::Vector4(2.0f));
    Render();
    ExpectPixel(10, 30, {255, 0, 0}, 1, "left border");
    ExpectPixel(11, 30, {255, 0, 0}, 1, "left border, inner column");
    ExpectPixel(12, 30, {0, 255, 0}, 1, "middle right after the border");
    ExpectPixel(50, 48, {255, 0, 0}, 1, "top border");
    ExpectPixel(50, 47, {0, 255, 0}, 1, "middle under the top border");
    ExpectPixel(88, 11, {255, 0, 0}, 1, "bottom-right corner");
    EXPECT_EQ(renderer->lastFrame().uiQuads, 9);
    EXPECT_EQ(renderer->lastFrame().uiDrawCalls, 1);

    // Stretched whole, the frame grows with the rectangle (80 / 8 = 10 pixels a texel across).
    image.SetType(Engine::ImageType::Simple);
    Render();
    ExpectPixel(25, 30, {255, 0, 0}, 1, "stretched border");
    ExpectPixel(35, 30, {0, 255, 0}, 1, "stretched middle");

    // Ten images of the same sprite are one draw call; the texture went up once.
    for (int i = 0; i < 10; ++i) MakeImage("Copy", canvas, {i * 9, 60, i * 9 + 8, 68}, Color(1, 1, 1, 1)).SetTexture(sprite);
    Render();
    EXPECT_EQ(renderer->lastFrame().uiDrawCalls, 1);
    EXPECT_EQ(renderer->lastFrame().textureUploads, 0);
}

TEST_F(GlUiRendererTest, ButtonsWithLabelsTakeOneDrawCallHoweverMany) {
    auto& canvas = MakeCanvas("Canvas");
    for (int i = 0; i < 6; ++i) {
        const Box box{4, 4 + i * 20, 92, 20 + i * 20};
        auto& button = MakeImage("Button" + std::to_string(i), canvas, box, Color(0, 0, 1, 1));
        auto& label = MakeElement("Label", button.gameObject(), {0, 0, 88, 16}).AddComponent<Engine::Text>();
        // The label's parent is the button: its rectangle is placed in the button's.
        label.SetText("Go " + std::to_string(i));
        label.SetFontSize(12);
        label.SetAlignment(Engine::TextAnchor::MiddleCenter);
        label.SetColor(Color(1, 1, 1, 1));
    }
    Render();
    EXPECT_EQ(renderer->lastFrame().uiDrawCalls, 1);
    // The buttons that share the font's texture still show their own colour, edge to edge.
    for (int i = 0; i < 6; ++i) {
        ExpectPixel(5, 5 + i * 20, {0, 0, 255}, 1, "button " + std::to_string(i) + " corner");
        ExpectPixel(91, 19 + i * 20, {0, 0, 255}, 1, "button " + std::to_string(i) + " far corner");
    }
    bool white = false;
    for (int x = 30; x < 66 && !white; ++x) {
        for (int y = 104; y < 116 && !white; ++y) white = Pixel(x, y).r > 200;
    }
    EXPECT_TRUE(white) << "the last label has ink";
}

TEST_F(GlUiRendererTest, ReorderedBatchesStillDrawWhatOverlapsInHierarchyOrder) {
    auto sprite = std::make_shared<Engine::Texture2D>(2, 2, Color32(255, 255, 255, 255));
    auto other = std::make_shared<Engine::Texture2D>(2, 2, Color32(255, 255, 255, 255));
    auto& canvas = MakeCanvas("Canvas");
    // Two sprites with a plain panel between them; the second sprite covers part of the panel.
    MakeImage("Under", canvas, {0, 0, 40, 40}, Color(1, 0, 0, 1)).SetTexture(sprite);
    MakeImage("Panel", canvas, {20, 20, 60, 60}, Color(0, 1, 0, 1));
    MakeImage("Over", canvas, {50, 50, 90, 90}, Color(0, 0, 1, 1)).SetTexture(sprite);
    // And, apart from them, icons of another texture over the first: the first row of a list.
    for (int i = 0; i < 4; ++i) MakeImage("Icon", canvas, {i * 10, 100, i * 10 + 8, 108}, Color(1, 1, 0, 1)).SetTexture(other);
    Render();
    ExpectPixel(30, 30, {0, 255, 0}, 1, "panel over the first sprite");
    ExpectPixel(55, 55, {0, 0, 255}, 1, "second sprite over the panel");
    ExpectPixel(5, 5, {255, 0, 0}, 1, "first sprite");
    ExpectPixel(32, 104, {255, 255, 0}, 1, "last icon");
    // Under and the icons (two textures side by side), the panel, then Over.
    EXPECT_EQ(renderer->lastFrame().uiDrawCalls, 4);

    // Moved clear of the panel, the second sprite joins the first.
    scene->root(1).child(2).GetComponent<Engine::RectTransform>()->SetAnchoredPosition(Vector2(70, 70));
    Render();
    EXPECT_EQ(renderer->lastFrame().uiDrawCalls, 3);
    ExpectPixel(75, 75, {0, 0, 255}, 1, "second sprite moved");
}
