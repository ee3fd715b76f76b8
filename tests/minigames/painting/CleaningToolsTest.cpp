/*
 * Checks cleaning tools that follow a finger over a dirty floor and wipe it, together with the
 * animation, particles and blend that go with them. The fixture binds a fake input, an update
 * manager and a camera into a container, from which each tool is injected. Touch just stores the
 * finger's state, so nothing happens until Frames lets the tools read it. Results are then seen in
 * the tool's position, in the floor's mask through CleanAt, and in the tool's view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/di/DiContainer.h"
#include "engine/camera/Camera.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/ParticleSystem.h"
#include "level_play/UpdateManager.h"
#include "minigames/painting/AnimatedBrush.h"
#include "minigames/painting/Mop.h"
#include "minigames/painting/MopView.h"
#include "minigames/painting/SprayCan.h"
#include "minigames/painting/SprayCanView.h"
#include "minigames/painting/TextureExtensions.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/minigames/painting/FakeInput.h"
#include "tests/minigames/painting/PaintingTestScene.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int kFloorLayer = 8;
constexpr int kTableLayer = 9;

using Tests::FakeInput;

// A 4 x 4 floor (y = 0, on the floor layer, paintable) seen from straight above, and a 2 m high table
// beside it on a layer the tools move over but do not clean.
class CleaningToolsTest : public Tests::PhysicsFixture {
protected:
    void SetUp() override {
        Engine::GameObject& services = Create("Services");
        input = &services.AddComponent<FakeInput>();
        auto& updates = services.AddComponent<Game::UpdateManager>();
        // The services are bound here, ahead of any MakeTool call, because Inject resolves them
        // from this container.
        container.BindInterfacesAndSelfTo<FakeInput, Game::IInputManager>().FromInstance(*input);
        container.BindInterfacesAndSelfTo<Game::UpdateManager, Game::IUpdateManager>().FromInstance(updates);

        Engine::GameObject& eye = Create("Camera");
        eye.transform().SetPosition({0, 10, 0});
        // A pitch of 90 degrees turns the camera straight down, so a finger over a world point
        // casts its ray onto the surface below it.
        eye.transform().SetEulerAngles({90, 0, 0});
        camera = &eye.AddComponent<Engine::Camera>();
        container.BindInstance(*camera);

        Engine::GameObject& floor = Tests::StainObject(*scene, "Floor", Tests::SolidTexture(64, {200, 40, 40, 255}));
        floor.SetLayer(kFloorLayer);
        // The corner UVs run from 0 to 1 along x and z, so u = (x + 2) / 4 and v = (z + 2) / 4.
        // CleanAt relies on this mapping; change the mesh and it must change too.
        floor.AddComponent<Engine::MeshCollider>().SetMesh({{-2, 0, -2}, {-2, 0, 2}, {2, 0, 2}, {2, 0, -2}},
                                                           {0, 1, 2, 0, 2, 3}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        drawer = &floor.AddComponent<Game::TextureDrawer>();
        floor.SetActive(true);

        // The table spans x from 3 to 4 with its top at y = 2. The floor ends at x = 2, so a touch
        // on the table has no paintable surface beneath it.
        Box("Table", {3.5f, 1, 0}, {1, 2, 1}).gameObject().SetLayer(kTableLayer);
    }

    template <class Tool>
    Tool& MakeTool(Engine::GameObject& object) {
        Tool& tool = object.AddComponent<Tool>();
        // Placement accepts both layers but cleaning accepts the floor alone, which lets a tool
        // rest on the table without wiping it.
        tool.m_moveLayers = Engine::LayerMask::Of(kFloorLayer) | Engine::LayerMask::Of(kTableLayer);
        tool.m_cleaningLayer = Engine::LayerMask::Of(kFloorLayer);
        tool.m_MoveOffset = {0, 0.2f, 0};
        tool.m_brushData = Tests::RoundBrush(0.5f);
        tool.Inject(container);
        return tool;
    }

    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // No input event is raised here; a frame has to run before a tool reacts.
    void Touch(Vector3 world) {
        input->held = true;
        input->position = ScreenOf(world);
    }
    bool CleanAt(Vector3 world) const {
        const Engine::PaintableTexture* mask = drawer->alphaTexture();
        // For example, x = 1 gives (1 + 2) / 4 = 0.75 of the mask's width. Points must lie below 2
        // on both axes, since 2 itself would land one pixel past the edge.
        const int x = static_cast<int>((world.x + 2) / 4 * mask->width());
        const int y = static_cast<int>((world.z + 2) / 4 * mask->height());
        return Game::TextureExtensions::IsTransparent(mask->GetPixel(x, y).r);
    }

    // The argument is the inside of the JSON parameter array. A single Idle state without
    // transitions is enough, as the tests look at parameter values and not at motion.
    static std::shared_ptr<Engine::AnimatorController> Controller(const std::string& parameters) {
        std::vector<std::string> errors;
        auto controller = Engine::AnimatorController::Parse(
            R"({"parameters": [)" + parameters + R"(], "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})",
            "test.controller.json", errors);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        return controller;
    }

    Engine::DiContainer container{"CleaningTools"};
    FakeInput* input = nullptr;
    Engine::Camera* camera = nullptr;
    Game::TextureDrawer* drawer = nullptr;
};

TEST_F(CleaningToolsTest, AnimatedBrushScrubsOverTheStainAndStopsOnTheFirstMiss) {
    Engine::GameObject& object = Create("Brush");
    object.SetActive(false);
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(Controller(R"({"name": "Play", "type": "bool"})"));
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    auto& brush = MakeTool<Game::AnimatedBrush>(object);
    brush.m_animator = &animator;
    brush.m_particles = {&particles};
    object.SetActive(true);
    // Emission is turned off after activation, so finding it on later can only be the brush's
    // doing.
    particles.SetEmissionEnabled(false);

    Touch({1, 0, 1});
    Frames(1);
    Tests::ExpectNear(object.transform().position(), {1, 0.2f, 1});
    EXPECT_TRUE(CleanAt({1, 0, 1}));
    // The opposite quarter of the floor stays dirty, so the stamp was local and the mask was not
    // simply cleared.
    EXPECT_FALSE(CleanAt({-1, 0, -1}));
    EXPECT_TRUE(brush.isPlay);
    EXPECT_TRUE(animator.GetBool("Play"));
    EXPECT_TRUE(particles.emissionEnabled());

    // Over the table: placed on it, its cleaning ray finds no paintable surface.
    Touch({3.5f, 2, 0});
    Frames(1);
    // The table's top at 2 plus the move offset of 0.2 gives 2.2.
    Tests::ExpectNear(object.transform().position(), {3.5f, 2.2f, 0});
    EXPECT_FALSE(brush.isPlay);
    EXPECT_FALSE(animator.GetBool("Play"));
    EXPECT_FALSE(particles.emissionEnabled());

    // Back on the floor, then the finger lifts: nothing is computed, so the scrubbing goes on.
    Touch({-1, 0, -1});
    Frames(1);
    // An assertion that ends the test, since what follows means nothing unless scrubbing has
    // resumed.
    ASSERT_TRUE(brush.isPlay);
    input->held = false;
    Frames(3);
    EXPECT_TRUE(brush.isPlay);
    EXPECT_TRUE(particles.emissionEnabled());
}

TEST_F(CleaningToolsTest, PlacementRayMissingLeavesTheToolInPlaceAndStillCleansBelowIt) {
    Engine::GameObject& object = Create("Brush");
    auto& brush = MakeTool<Game::DefaultBrush>(object);
    Touch({0.5f, 0, 0.5f});
    Frames(1);
    const Vector3 placed = object.transform().position();
    // Off every surface: the tool stays put and its direction reads (0, 0), yet it stamps under itself.
    drawer->alphaTexture()->Fill({200, 40, 40, 255});
    Touch({0, 0, 30});
    Frames(1);
    Tests::ExpectNear(object.transform().position(), placed);
    EXPECT_EQ(brush.MoveDirection(), Vector2(0.0f));
    // The refill erased the first frame's stamp, so a clean pixel here must come from the frame
    // whose placement ray missed.
    EXPECT_TRUE(CleanAt({0.5f, 0, 0.5f}));
}

TEST_F(CleaningToolsTest, MopViewEasesTowardsTheStrokeAndBackToRest) {
    Engine::GameObject& object = Create("Mop");
    object.SetActive(false);
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(Controller(R"({"name": "MoveX", "type": "float"}, {"name": "MoveZ", "type": "float"})"));
    auto& view = object.AddComponent<Game::MopView>();
    view.m_animator = &animator;
    auto& mop = MakeTool<Game::Mop>(object);
    mop.m_cleaningBrushView = &view;
    object.SetActive(true);

    // The first drag measures from wherever the last one ended (here the screen origin), so take the
    // blend as it stands after it.
    Touch({0, 0, 0});
    Frames(1);
    const float x0 = view.MoveX(), z0 = view.MoveZ();
    Touch({1, 0, 0});  // the finger moves right: the reversed movement points left
    Frames(1);
    // The blend covers 1.5 of the remaining gap per second, and a frame lasts 1/60 s, so one frame
    // closes 0.025 of it. From 0 towards -1 the first step would reach -0.025.
    const float step = 1.5f / 60.0f;
    EXPECT_NEAR(view.MoveX(), x0 + (-1.0f - x0) * step, 1e-4f);
    EXPECT_NEAR(view.MoveZ(), z0 + (0.0f - z0) * step, 1e-4f);
    EXPECT_LT(view.MoveX(), x0);

    // Lifted: the direction is (0, 0), and the blend eases back towards rest.
    const float x1 = view.MoveX();
    input->held = false;
    Frames(1);
    // With a target of 0 the same step leaves 0.975 of the previous value, so the mop settles
    // gradually instead of snapping upright.
    EXPECT_NEAR(view.MoveX(), x1 * (1.0f - step), 1e-4f);
}

TEST_F(CleaningToolsTest, SprayRunsExactlyWhileAFingerIsDown) {
    Engine::GameObject& object = Create("Spray");
    object.SetActive(false);
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    // Otherwise the particles could start by themselves on activation and the first check, made
    // with no finger down, would not tell who started them.
    particles.SetPlayOnAwake(false);
    auto& view = object.AddComponent<Game::SprayCanView>();
    view.m_sprayParticle = &particles;
    auto& can = MakeTool<Game::SprayCan>(object);
    can.m_sprayCanView = &view;
    object.SetActive(true);

    Frames(1);
    EXPECT_FALSE(particles.isPlaying());
    Touch({0, 0, 30});  // anywhere on the screen, even off every surface
    Frames(1);
    EXPECT_TRUE(particles.isPlaying());
    input->held = false;
    Frames(1);
    EXPECT_FALSE(particles.isPlaying());
}

}  // namespace
