/*
 * Checks the cleaning levels in two ways: each sub-level prefab alone for the parts it needs, and
 * the whole game played headless through pointer events. In the played run, the test waits for a
 * sub-level, Clean waits for the camera and sweeps each stain, and Sweep turns points on the stain
 * into screen positions and feeds them in one event per frame. The game's own checks then complete
 * the stain, the sub-level and the level. A failed ASSERT in a helper returns from that helper
 * only, so callers ask HasFatalFailure before they go on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "autoplay/ScreenLocator.h"
#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/reflect/ContentError.h"
#include "engine/camera/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "level_play/CameraData.h"
#include "level_play/CompletePanel.h"
#include "level_play/GamePanel.h"
#include "level_play/ICameraManager.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "minigames/lighting/LightSettings.h"
#include "minigames/lighting/VignetteRenderer.h"
#include "minigames/painting/AnimatedBrush.h"
#include "minigames/painting/BloodStain.h"
#include "minigames/painting/BrushData.h"
#include "minigames/painting/DefaultBrush.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/painting/MaskableStain.h"
#include "minigames/painting/Mop.h"
#include "minigames/painting/MopView.h"
#include "minigames/painting/PaintingStain.h"
#include "minigames/painting/SprayCan.h"
#include "minigames/painting/SprayCanView.h"
#include "minigames/painting/Stain.h"
#include "minigames/painting/TextureDrawer.h"
#include "support/EngineFixture.h"
#include "support/ShippedContent.h"
#include "support/ShippedGameFixture.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::CleaningLevelsScenario {
namespace {

namespace GameCore = Zarvo::Meta::GameCore;
namespace Core = Zarvo::Meta::Core;

// The cleaning chores lead the shipped catalogue: three levels of two sub-levels.
constexpr int kCleaningLevels = 3;

// A dynamic_cast also succeeds for classes derived from the one asked for, so a new kind has to be
// tested before any of its bases. The last return means that none of the listed kinds matched.
std::string KindOf(const Game::Stain& stain) {
    if (dynamic_cast<const Game::BloodStain*>(&stain)) return "BloodStain";
    if (dynamic_cast<const Game::MaskableStain*>(&stain)) return "MaskableStain";
    if (dynamic_cast<const Game::PaintingStain*>(&stain)) return "PaintingStain";
    return "Stain";
}

// Clean picks its check by this string and then uses static_cast on the tool, so each name must be
// returned only for an object that really is of that class.
std::string KindOf(const Game::DefaultBrush& tool) {
    if (dynamic_cast<const Game::Mop*>(&tool)) return "Mop";
    if (dynamic_cast<const Game::SprayCan*>(&tool)) return "SprayCan";
    if (dynamic_cast<const Game::AnimatedBrush*>(&tool)) return "AnimatedBrush";
    return "DefaultBrush";
}

// What a sub-level prefab must hold to be played: the checks that do not need the game around it.
// Returns the stain kinds and the tool kind found.
void ExpectPlayableParts(Engine::GameObject& root, std::set<std::string>& stainKinds, std::set<std::string>& tools) {
    // ASSERT macros need a function returning void, so the kinds found are added to the caller's
    // sets instead of being returned. The sets grow over several calls and are not cleared here.
    auto* level = root.GetComponent<Game::DrawingLevel>();
    ASSERT_NE(level, nullptr) << "the root is a cleaning sub-level";
    EXPECT_FALSE(level->m_levelTask.empty()) << "a task for the HUD";
    ASSERT_NE(level->m_cameraData, nullptr) << "its own camera view";
    ASSERT_NE(level->m_defaultCameraData, nullptr);
    EXPECT_NE(level->m_cameraData->TargetPosition(), level->m_defaultCameraData->TargetPosition())
        << "a view of the chore, not the default one";

    const std::vector<Game::DefaultBrush*> found = root.GetComponentsInChildren<Game::DefaultBrush>(true);
    ASSERT_EQ(found.size(), 1u) << "exactly one cleaning tool";
    const Game::DefaultBrush& tool = *found.front();
    // Recorded before the checks on the brush data, so a tool with missing data still counts as
    // found in the final comparison of kinds.
    tools.insert(KindOf(tool));
    ASSERT_NE(tool.m_brushData, nullptr);
    EXPECT_NE(tool.m_brushData->brushTexture, nullptr);
    EXPECT_GT(tool.m_brushData->brushSize, 0.0f);
    // The three casts below add checks for tools with a view, particles or an animator of their
    // own. A plain DefaultBrush matches none of them and only has to pass the shared checks.
    if (const auto* mop = dynamic_cast<const Game::Mop*>(&tool)) {
        ASSERT_TRUE(mop->m_cleaningBrushView.Get());
        EXPECT_TRUE(mop->m_cleaningBrushView->m_animator.Get()) << "the mop view blends through an animator";
    }
    if (const auto* can = dynamic_cast<const Game::SprayCan*>(&tool)) {
        ASSERT_TRUE(can->m_sprayCanView.Get());
        EXPECT_TRUE(can->m_sprayCanView->m_sprayParticle.Get()) << "the can sprays particles";
    }
    if (const auto* brush = dynamic_cast<const Game::AnimatedBrush*>(&tool)) {
        EXPECT_TRUE(brush->m_animator.Get());
        EXPECT_FALSE(brush->m_particles.empty()) << "scrub particles";
        for (const auto& particles : brush->m_particles) EXPECT_TRUE(particles.Get());
    }

    // The tool slides over some collider on its move layers.
    bool surface = false;
    // One matching collider anywhere under the root is enough, and once it is found the flag stays
    // true.
    for (const Engine::Collider* collider : root.GetComponentsInChildren<Engine::Collider>(true)) {
        surface = surface || tool.m_moveLayers.Contains(collider->gameObject().layer());
    }
    EXPECT_TRUE(surface) << "a surface on the tool's move layers";

    ASSERT_FALSE(level->m_stains.empty());
    for (const Engine::Ref<Game::Stain>& entry : level->m_stains) {
        Game::Stain* stain = entry.Get();
        ASSERT_NE(stain, nullptr);
        SCOPED_TRACE(stain->gameObject().path());
        stainKinds.insert(KindOf(*stain));
        ASSERT_TRUE(stain->m_meshRenderer.Get()) << "the visible stain surface";
        // The drawer is looked up through the parents, so stains below the same drawer work on one
        // mask. Sweep, DirtMap and the render test rely on the same arrangement.
        auto* drawer = stain->GetComponentInParent<Game::TextureDrawer>();
        ASSERT_NE(drawer, nullptr);
        ASSERT_NE(drawer->alphaTexture(), nullptr) << "the mask is made when the drawer wakes";
        auto* collider = stain->gameObject().GetComponent<Engine::MeshCollider>();
        ASSERT_NE(collider, nullptr) << "a collider that reports texture coordinates";
        // Equal sizes mean one texture coordinate per vertex, which is needed to turn a hit on the
        // mesh into a place on the mask.
        EXPECT_EQ(collider->uv().size(), collider->vertices().size());
        EXPECT_TRUE(tool.m_cleaningLayer.Contains(stain->gameObject().layer())) << "on the tool's cleaning layer";
        // Progress rises as the dirt goes: Clean expects less than 1.0 before a sweep and exactly
        // 1.0 after it. The limit of 0.9 lets a stain start partly clean but not almost done.
        const float progress = stain->Progress();
        EXPECT_LT(progress, 0.9f) << "dirty at the start";
    }

    EXPECT_NE(root.GetComponentInChildren<Game::LightSettings>(true), nullptr) << "the look";
    EXPECT_NE(root.GetComponentInChildren<Engine::DirectionalLight>(true), nullptr) << "a sun for the lit shader";
    auto* vignette = root.GetComponentInChildren<Game::VignetteRenderer>(true);
    ASSERT_NE(vignette, nullptr);
    EXPECT_NE(vignette->gameObject().GetComponent<Engine::Camera>(), nullptr);
    EXPECT_NE(vignette->texture, nullptr);
    EXPECT_GT(vignette->transparency, 0.0f);
}

// Every sub-level of the cleaning levels, instantiated from the shipped content on its own.
class CleaningSubLevelPartsTest : public EngineFixture {
protected:
    CleaningSubLevelPartsTest()
        : systems(*app, Engine::EngineSystems::Options{true}),
          content(std::make_unique<ShippedContent>(ShippedContent::Errors::Fail)) {
        // An EXPECT, because a constructor cannot use ASSERT, which returns from the function. The
        // tests still run after a failure here.
        EXPECT_TRUE(content->openErrors().empty()) << content->openErrors().ToString();
    }
    void TearDown() override {
        // Content is released while the base fixture is still up. The systems member lives on
        // until the fixture is destroyed, so it outlasts the content.
        content.reset();
        EngineFixture::TearDown();
    }

    Engine::EngineSystems systems;
    std::unique_ptr<ShippedContent> content;
};

TEST_F(CleaningSubLevelPartsTest, EverySubLevelHasItsPartsAndTogetherTheyUseEveryStainAndTool) {
    // Created before the first load, so the error and warning counts at the end cover loading and
    // instantiating as well as the frames.
    Engine::LogCapture log;
    auto catalogue = content->Load<Game::LevelsConfig>("Configs/Levels/TestLevels");
    auto levelAssets = content->Load<Game::LevelsConfigAddressable>("Configs/Levels/TestLevelAssets");
    // Both sets collect over all the sub-levels, since a single one has just one tool and need not
    // show every stain kind.
    std::set<std::string> stainKinds;
    std::set<std::string> tools;
    int subLevels = 0;
    for (int index = 0; index < kCleaningLevels; ++index) {
        for (const auto& subLevel : catalogue->GetLevelConfig(index).SubLevels) {
            SCOPED_TRACE("level " + std::to_string(index + 1) + ", sub-level " + subLevel.SubLevelId);
            Engine::GameObject& root = content->Instantiate(levelAssets->GetLevel(subLevel.SubLevelId).guid(), *scene);
            // The drawers need this frame to wake and make their masks, which ExpectPlayableParts
            // asserts.
            Frames(1);
            ExpectPlayableParts(root, stainKinds, tools);
            // Each root goes before the next is placed, and the extra frame lets the removal run
            // while the log is still being watched.
            Engine::Destroy(root);
            Frames(1);
            ++subLevels;
        }
    }
    EXPECT_GE(subLevels, 6);
    // Equality works in both directions: a kind that no sub-level uses fails, and so does an
    // unexpected one, such as a stain reported as plain "Stain".
    EXPECT_EQ(stainKinds, (std::set<std::string>{"BloodStain", "MaskableStain", "PaintingStain"}));
    EXPECT_EQ(tools, (std::set<std::string>{"AnimatedBrush", "DefaultBrush", "Mop", "SprayCan"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

// The shipped game, headless, cleaned the way a tester cleans it: only touches in the input queue,
// dragged over where each stain shows on screen through the main camera.
class CleaningLevelsScenarioTest : public ShippedGameFixture {
protected:
    // The chores need the tutorial hints and the main camera besides the flow.
    bool GameSceneReady() const override { return graph && loader && tutorials && cameras; }

    // The pointer is not checked here, so this may be called only once the game scene is ready and
    // the camera manager has its camera.
    Engine::Camera& MainCamera() const { return *cameras->Camera(); }

    Engine::Vector2 OnScreen(const Engine::Vector3& world) const {
        const Engine::Vector3 p = MainCamera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }

    // The mask as rows of '#' (dirt) and '.' (clean), top row first, every fourth row and second column.
    static std::string DirtMap(const Game::Stain& stain) {
        const Engine::PaintableTexture* mask = stain.GetComponentInParent<Game::TextureDrawer>()->alphaTexture();
        if (!mask) return "no mask";
        const Engine::Texture2D& pixels = *mask->texture();
        std::string map;
        // Row 0 of the texture is the bottom one, so counting down prints the top first. A 64 by
        // 64 mask becomes 16 lines of 32 characters. Red values up to 25 of 255, about a tenth,
        // print as clean.
        for (int y = pixels.height() - 1; y >= 0; y -= 4) {
            for (int x = 0; x < pixels.width(); x += 2) map += pixels.GetPixel(x, y).r > 25 ? '#' : '.';
            map += '\n';
        }
        return map;
    }

    Engine::GameObject& DragHint() const {
        const auto index = static_cast<std::size_t>(Game::TutorialType::Drag);
        // A list too short for the index throws from at(), and an empty entry throws below. Either
        // way the test fails with a message instead of reading a null hint.
        Engine::GameObject* hint = tutorials->m_tutorials.at(index).Get();
        if (!hint) throw std::logic_error("the tutorial manager has no drag hint");
        return *hint;
    }

    // Sweeps the finger over the stain's quad in rows, a frame per step, lifting at the end of each row
    // (a lift is what checks the chore at once). The rows are closer than the tool's stamp, so the strokes
    // overlap; they run a stamp beyond the edges, where the tool slides on but cleans nothing.
    void Sweep(Game::Stain& stain, Game::DefaultBrush& tool, const std::function<void()>& whileDown) {
        // Lengths are in the quad's local units, where its edges lie at -0.5 and 0.5. A stamp of
        // 0.2 gives rows 0.07 apart, points 0.05 apart and a reach of 0.55, which makes 16 rows of
        // 23 points.
        const float stamp = tool.m_brushData->brushSize * Game::TextureDrawer::kMaskWidthPerBrushSize;
        const float rowStep = stamp * 0.35f;
        const float step = stamp * 0.25f;
        const float reach = 0.5f + stamp * 0.25f;
        const Engine::Transform& quad = stain.transform();
        ASSERT_TRUE(Game::ScreenLocator::ScreenRect().Contains(OnScreen(quad.position()))) << "the stain shows on screen";
        bool leftToRight = true;
        // The small slack keeps the last row or point when repeated float additions land just
        // above the reach.
        for (float y = -reach; y <= reach + 1e-4f; y += rowStep) {
            std::vector<Engine::Vector2> row;
            for (float x = -reach; x <= reach + 1e-4f; x += step) {
                // Every second row is mirrored, so the finger runs back and forth. The points are
                // projected through the camera as it stands now, so the view must be still before
                // a sweep starts.
                row.push_back(OnScreen(quad.TransformPoint({leftToRight ? x : -x, y, 0.0f})));
            }
            leftToRight = !leftToRight;
            // A finger stays on the glass: the margin past a stain's edge may not be.
            for (Engine::Vector2& at : row) at = Game::ScreenLocator::ClampToScreen(at);
            // Each event gets its own frame, so the game handles press, moves and lift one after
            // another. The row is never empty, because its first point at -reach always passes the
            // loop test.
            headless->Enqueue(Engine::InputEvent::PointerDown(row.front()));
            app->Frame();
            for (const Engine::Vector2& at : row) {
                headless->Enqueue(Engine::InputEvent::PointerMove(at));
                app->Frame();
                // Called after the frame that handled the move and before the lift, so the caller
                // sees the tool while the finger is still down. An empty function is skipped.
                if (whileDown) whileDown();
            }
            headless->Enqueue(Engine::InputEvent::PointerUp(row.back()));
            app->Frame();
        }
    }

    // Cleans the current sub-level by touch, stain by stain in list order, and checks the tool was seen
    // working on the way.
    void Clean(Game::DrawingLevel& level) {
        ASSERT_TRUE(level.m_cameraData);
        // Must come before anything that uses OnScreen: positions taken while the camera glides
        // would be off by the time the touch arrives.
        ASSERT_TRUE(FramesUntil([&] {
            return Engine::Distance(MainCamera().transform().position(), level.m_cameraData->TargetPosition()) < 0.01f;
        }, 240)) << "the camera glides to the chore's view";
        // Once the view stands still, the drag hint shows over the first stain until the first stroke.
        EXPECT_TRUE(FramesUntil([&] { return DragHint().activeInHierarchy(); }, 60)) << "the drag hint shows";
        ASSERT_FALSE(level.m_stains.empty());
        if (Game::Stain* first = level.m_stains.front().Get()) {
            const std::optional<Engine::Vector2> hintAt = Game::ScreenLocator::CentreOf(DragHint());
            ASSERT_TRUE(hintAt);
            // Both points are given a depth of 0 so that the distance is measured on the screen
            // alone, where less than 2 units apart counts as on the stain.
            EXPECT_LT(Engine::Distance(Engine::Vector3(*hintAt, 0.0f), Engine::Vector3(OnScreen(first->transform().position()), 0.0f)),
                      2.0f)
                << "the hint sits over the first stain";
        }
        auto* hud = ui->TryGetPanel<Game::GamePanel>(Core::UIPanels::GamePanel);
        ASSERT_TRUE(hud && hud->m_taskText.Get());
        EXPECT_EQ(hud->m_taskText->text(), level.m_levelTask);

        Game::DefaultBrush* tool = level.gameObject().GetComponentInChildren<Game::DefaultBrush>();
        ASSERT_NE(tool, nullptr);
        const std::string kind = KindOf(*tool);
        // Both flags stay true once set and are shared by all the stains, so a single frame of
        // evidence during the whole chore is enough.
        bool followed = false;
        bool working = false;
        for (const Engine::Ref<Game::Stain>& entry : level.m_stains) {
            Game::Stain* stain = entry.Get();
            ASSERT_NE(stain, nullptr);
            SCOPED_TRACE(stain->gameObject().path());
            EXPECT_LT(stain->Progress(), 1.0f) << "dirty before the sweep";
            Sweep(*stain, *tool, [&] {
                const Engine::Vector3 offset = tool->transform().position() - stain->transform().position();
                // Measured in world units from the tool's own position to the stain's centre, so
                // the sweep has to bring the tool close to the middle at least once.
                followed = followed || glm::length(offset) < 1.5f;
                if (kind == "SprayCan") {
                    working = working || static_cast<Game::SprayCan*>(tool)->m_sprayCanView->m_sprayParticle->isPlaying();
                } else if (kind == "AnimatedBrush") {
                    auto* brush = static_cast<Game::AnimatedBrush*>(tool);
                    // All three signs have to hold in the same frame: the brush's own flag, the
                    // animator's parameter and the emission of its first particle system.
                    working = working || (brush->isPlay && brush->m_animator->GetBool("Play") &&
                                          brush->m_particles.front()->emissionEnabled());
                } else if (kind == "Mop") {
                    const Game::MopView& view = *static_cast<Game::Mop*>(tool)->m_cleaningBrushView;
                    // The two blend values are added without their signs, so movement along either
                    // axis counts: 0.03 and -0.03 give 0.06 and pass.
                    working = working || std::abs(view.MoveX()) + std::abs(view.MoveZ()) > 0.05f;
                } else {
                    // A plain brush has no animation or particles to look at, so reaching this
                    // callback with the finger down is taken as working.
                    working = true;
                }
            });
            if (HasFatalFailure()) return;
            // Read straight after the last lift and compared with exactly 1.0, so leftover dirt
            // that still lowers the progress fails here, and the printed map shows where it lies.
            EXPECT_EQ(stain->Progress(), 1.0f) << "the sweep cleaned it; the mask's dirt:\n" << DirtMap(*stain);
            // Completion is set by the level and not by the stain's progress alone, so it may
            // follow some frames later.
            EXPECT_TRUE(FramesUntil([&] { return stain->IsCompleted(); }, 30)) << "the level's check completes it";
        }
        EXPECT_TRUE(followed) << "the tool followed the finger over the stains";
        EXPECT_TRUE(working) << kind << " showed it was cleaning (animation, particles or blend)";
        EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, 60)) << "the chore is won";
        EXPECT_FALSE(level.IsTutorialShowed()) << "the drag hint went with the first progress";
    }

    void ContinueFromTheCompletePanel(int index) {
        // This state is expected only after the last sub-level of a level, so the test calls this
        // once per level and not after each chore.
        ASSERT_TRUE(FramesUntil([&] { return State() == "LevelComplete" && ui->IsShow(Core::UIPanels::CompletePanel); }))
            << "state " << State() << "\n" << LogText();
        // Levels count from 0: after winning level 0 the stored index must already be 1, before
        // the button is tapped.
        EXPECT_EQ(LevelIndex(), index + 1) << "the win is stored";
        auto* panel = ui->TryGetPanel<Game::CompletePanel>(Core::UIPanels::CompletePanel);
        ASSERT_TRUE(panel && panel->m_continueButton.Get());
        const auto* group = panel->gameObject().GetComponent<Engine::CanvasGroup>();
        // Waits for the panel to finish fading in before the tap. A panel without a CanvasGroup
        // has no fade to wait for and passes at once.
        ASSERT_TRUE(FramesUntil([&] { return !group || group->alpha() >= 1.0f; }, 240));
        Tap(panel->m_continueButton->gameObject());
        // Only checks that the state is left. Where the game goes next is checked by the following
        // RunToSubLevel, or by the last wait of the test.
        EXPECT_TRUE(FramesUntil([&] { return State() != "LevelComplete"; }, 20)) << "the continue button goes on";
    }
};

TEST_F(CleaningLevelsScenarioTest, TheFirstThreeLevelsAreCleanedByTouchAlone) {
    StartGame();
    if (HasFatalFailure()) return;
    for (int index = 0; index < kCleaningLevels; ++index) {
        // The count comes from the running game's own configuration, so a level with more or fewer
        // sub-levels is still played to its end.
        const int subLevels = static_cast<int>(config->LevelsConfig().GetLevelConfig(index).SubLevels.size());
        for (int subLevel = 0; subLevel < subLevels; ++subLevel) {
            SCOPED_TRACE("level " + std::to_string(index + 1) + ", sub-level " + std::to_string(subLevel + 1));
            // Looked up again for every sub-level, because each has its own DrawingLevel and the
            // former pointer must not be used once the game has moved on.
            Game::DrawingLevel* level = RunToSubLevel<Game::DrawingLevel>(index, subLevel);
            ASSERT_NE(level, nullptr);
            Clean(*level);
            if (HasFatalFailure()) return;
        }
        ContinueFromTheCompletePanel(index);
        if (HasFatalFailure()) return;
    }
    // With three levels won, the index must be 3, which is the fourth catalogue entry and the
    // first one after the cleaning levels.
    ASSERT_TRUE(FramesUntil([&] { return State() == "SubLevelStart" && LevelIndex() == kCleaningLevels; }))
        << "the level after the chores starts";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << LogText();
}

}  // namespace
}  // namespace Tests::CleaningLevelsScenario
