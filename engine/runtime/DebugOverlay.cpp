/*
 * Draws the debug windows over the game and keeps the input they claim away from it, driven by the
 * application's hooks. OnInput filters the events first, OnRender later builds the ImGui frame and
 * gives the window rectangles to the router, and OnFrameFinished records the frame time. Input is
 * therefore judged against the windows of an earlier drawing. The ImGui state is created on the
 * first visible render, so m_gui can be null in the other methods. ImGui's rectangles are flipped
 * to a bottom-left origin before they leave this code.
 */
#include "engine/runtime/DebugOverlay.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/DebugOptionsPanel.h"
#include "engine/runtime/DebugStatsPanel.h"
#include "engine/runtime/ImGuiInputFeed.h"
#include "engine/runtime/OverlayControls.h"
#include "engine/runtime/SceneTreePanel.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"

namespace Engine {

// Everything that needs ImGui: its context, the GL backend's state in that context, the panels.
struct DebugOverlay::Gui {
    ImGuiContext* context = nullptr;
    // True from a successful backend init until ShutdownBackend. After a GL release the next
    // visible OnRender initialises the backend again in the same ImGui context.
    bool backendReady = false;
    float scale = 1.0f;
    ImGuiInputFeed feed;
    DebugStatsPanel stats;
    DebugOptionsPanel options;
    OverlayControls controls;

    // The font and the style are sized once, for the screen the overlay first opens on: the built-in
    // bitmap font is unreadable at 13 pixels on a phone-sized 1080 x 1920 frame.
    Gui(int width, int height) {
        IMGUI_CHECKVERSION();
        context = ImGui::CreateContext();
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // window layout is not saved between runs
        io.LogFilename = nullptr;
        io.BackendPlatformName = "oddjobs";
        ImGuiInputFeed::SetUpKeyMap();
        // One step per full 540 pixels of the shorter side, kept whole and between 1 and 4: 1080 x
        // 1920 gives 2 and a 26 pixel font, while 800 x 600 gives 1.
        scale = std::clamp(std::floor(static_cast<float>(std::min(width, height)) / 540.0f), 1.0f, 4.0f);
        ImGui::StyleColorsDark();
        ImGui::GetStyle().ScaleAllSizes(scale);
        ImGui::GetStyle().Alpha = 0.95f;
        ImFontConfig font;
        font.SizePixels = 13.0f * scale;
        io.Fonts->AddFontDefault(&font);
    }

    // Frees the ImGui context only. ShutdownBackend has to come first, since the backend keeps its
    // state in that context.
    ~Gui() {
        ImGui::SetCurrentContext(context);
        ImGui::DestroyContext(context);
    }

    void ShutdownBackend() {
        if (!backendReady) return;
        ImGui::SetCurrentContext(context);
        ImGui_ImplOpenGL3_Shutdown();
        backendReady = false;
    }

    // Lifts buttons and keys, so nothing stays pressed across a hide and show.
    void ReleaseInput() {
        ImGui::SetCurrentContext(context);
        ImGuiIO& io = ImGui::GetIO();
        std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
        std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
        // ImGui reads this position as "no mouse", so no widget stays hovered.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        feed.Clear();
    }
};

DebugOverlay::DebugOverlay(Application& application, RenderSystem& render, DebugOptions& options)
    : m_application(application), m_render(render), m_options(options), m_sceneTree(std::make_unique<SceneTreePanel>()) {
    m_inputSubscription = application.hooks().inputArrived.Subscribe([this](std::vector<InputEvent>& events) { OnInput(events); });
    m_renderSubscription = application.hooks().render.Subscribe([this] { OnRender(); });
    m_frameSubscription = application.hooks().frameFinished.Subscribe([this] { OnFrameFinished(); });
    m_releaseSubscription = render.releasing.Subscribe([this] { ReleaseGl(); });
}

// The backend deletes GL objects, which needs a current GL context; the offscreen one is made
// current first where there is one.
DebugOverlay::~DebugOverlay() {
    if (m_gui && m_gui->backendReady) {
        if (IGlContext* offscreen = m_render.offscreen()) offscreen->MakeCurrent();
        m_gui->ShutdownBackend();
    }
    m_gui.reset();
}

// Answers nothing while the router holds no windows, as after a hide, because the recorded
// controls would then be stale. The flip uses the height of the last drawing: at height 1000, a
// control at y 100 and 30 high comes out at y 870.
std::optional<Rect> DebugOverlay::FindControl(std::string_view name) const {
    if (!m_gui || m_router.frame().windows.empty()) return std::nullopt;
    std::optional<Rect> control = m_gui->controls.Find(name);
    if (control) control->y = static_cast<float>(m_lastHeight) - control->y - control->height;
    return control;
}

void DebugOverlay::Inspect(GameObject* object) { m_sceneTree->Select(object); }

GameObject* DebugOverlay::inspected() const { return m_sceneTree->selected(); }

// The overlay draws through OpenGL, so any other renderer rules it out, as does an earlier backend
// failure.
bool DebugOverlay::available() const {
    return !m_broken && dynamic_cast<const GlRenderer*>(&m_render.renderer()) != nullptr;
}

void DebugOverlay::SetVisible(bool visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    if (!visible) {
        // An empty frame withdraws the window rectangles at once, without waiting for another
        // render.
        m_router.SetFrame({});
        if (m_gui) m_gui->ReleaseInput();
    } else {
        // What the panel shows is cached: bring it up to date for whoever opens it. A getter that fails
        // must not take the frame's input down with it.
        try {
            m_options.RefreshAll();
        } catch (const std::exception& e) {
            Log::Warning(std::string("Debug overlay: a debug option could not be read: ") + e.what());
        }
    }
}

void DebugOverlay::ReleaseGl() {
    if (m_gui) m_gui->ShutdownBackend();
}

// Each event passes the F1 check, the corner tap, the ImGui queue and then the router, and only
// what the router leaves stays in the list. A toggle takes effect within the batch, so later
// events already meet the new visibility.
void DebugOverlay::OnInput(std::vector<InputEvent>& events) {
    if (!available()) return;
    IPlatform& platform = m_application.platform();
    const float now = static_cast<float>(platform.realtimeSinceStartup());
    // Compacted in place: this runs on every frame's input, shown or not.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        InputEvent& e = events[i];
        if ((e.type == InputEvent::Type::KeyDown || e.type == InputEvent::Type::KeyUp) && e.key == Key::F1) {
            if (e.type == InputEvent::Type::KeyDown) Toggle();
            continue;
        }
        if (e.IsPointer() && m_cornerTap.Feed(e, now, platform.screenWidth(), platform.screenHeight())) Toggle();
        // Queued before the router decides, so ImGui also gets events that go on to the game, and
        // before the move below can empty the event.
        if (m_visible && m_gui) m_gui->feed.Queue(e);
        if (m_router.Capture(e)) continue;
        // Skips moving an event onto itself. With A, F1, B, the B at index 2 moves to index 1, and
        // the erase below drops the one slot left over.
        if (kept != i) events[kept] = std::move(e);
        ++kept;
    }
    events.erase(events.begin() + static_cast<std::ptrdiff_t>(kept), events.end());
}

void DebugOverlay::OnFrameFinished() {
    const double now = m_application.platform().realtimeSinceStartup();
    // A negative end time means no frame has finished yet, so there is no interval to record.
    if (m_lastFrameEnd >= 0.0) m_frameTimes.Add(static_cast<float>(now - m_lastFrameEnd));
    m_lastFrameEnd = now;
}

void DebugOverlay::OnRender() {
    if (!m_visible || !available()) return;
    const int width = m_application.platform().screenWidth();
    const int height = m_application.platform().screenHeight();
    // A screen without area is skipped before the Gui exists, so its scale is never taken from a
    // zero size.
    if (width <= 0 || height <= 0) return;
    if (!m_gui) m_gui = std::make_unique<Gui>(width, height);
    Gui& gui = *m_gui;
    ImGui::SetCurrentContext(gui.context);
    if (!gui.backendReady) {
        if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
            Log::Error("Debug overlay: the OpenGL 3 backend could not load its GL functions; the overlay stays off");
            // Makes available() false, so the init is not tried again each frame and OnInput lets
            // all events through.
            m_broken = true;
            m_router.SetFrame({});
            return;
        }
        gui.backendReady = true;
    }

    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    // ImGui needs a positive time step, so a zero delta is raised to 0.1 ms.
    io.DeltaTime = std::max(m_application.clock().unscaledDeltaTime(), 1.0e-4f);
    // Has to come before NewFrame, which works out clicks and hovering from the state in io.
    gui.feed.Apply(height);

    OverlayInputRouter::Frame frame;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    gui.controls.Clear();
    try {
        const float s = gui.scale;
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float margin = 8.0f * s;
        // Two equal columns with a margin at both edges and between them: at width 1080 and scale
        // 2 the margin is 16 and a column 516, so they span 16 to 532 and 548 to 1064.
        const float column = w * 0.5f - 1.5f * margin;
        const float statsHeight = 190.0f * s;
        // A rectangle is added only once its panel has returned, so a panel that throws leaves
        // none, while those drawn before it still take input.
        frame.windows.push_back(gui.stats.Draw(m_frameTimes, m_application.world(), m_render.renderer().lastFrame(),
                                               Vector2(margin, margin), Vector2(column, statsHeight)));
        frame.windows.push_back(m_sceneTree->Draw(m_application.world(), Vector2(margin, 2.0f * margin + statsHeight),
                                                   Vector2(column, h * 0.55f), gui.controls));
        frame.windows.push_back(gui.options.Draw(m_options, Vector2(w * 0.5f + 0.5f * margin, margin),
                                                 Vector2(column, h * 0.4f), gui.controls));
    } catch (const std::exception& e) {
        // Close whatever the failed panel left open, so the frame still ends in a consistent state.
        ImGui::ErrorCheckEndFrameRecover(nullptr);
        Log::Error(std::string("Debug overlay: a panel failed: ") + e.what());
    }
    // An open combo list can reach outside the three window rectangles, so the router is told
    // about popups separately.
    frame.popupOpen = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
    frame.wantsKeyboard = io.WantTextInput || ImGui::IsAnyItemActive();
    ImGui::Render();
    // The overlay is laid out on the game's screen; where that sits inside bars, the drawing moves
    // there (the backend draws over the whole surface from the draw data's origin).
    const PlayArea area = m_application.platform().playArea();
    ImDrawData* drawData = ImGui::GetDrawData();
    if (!area.fillsSurface() && drawData) {
        // The area's y counts from the bottom, while ImGui needs the gap at the top: a surface
        // 2400 high with an area at y 200 and 1920 high leaves 280. The negative origin shifts the
        // drawing down by that much.
        drawData->DisplayPos = ImVec2(-static_cast<float>(area.x),
                                      -static_cast<float>(area.surfaceHeight - area.y - area.height));
        drawData->DisplaySize = ImVec2(static_cast<float>(area.surfaceWidth), static_cast<float>(area.surfaceHeight));
    }
    ImGui_ImplOpenGL3_RenderDrawData(drawData);

    // ImGui measures from the top-left; screen positions from the bottom-left.
    for (Rect& r : frame.windows) r.y = static_cast<float>(height) - r.y - r.height;
    // Handed over after the flip, since the router compares these rectangles with events in screen
    // positions. They hold until the next drawing or a hide.
    m_router.SetFrame(std::move(frame));
    m_lastHeight = height;
    ++m_framesDrawn;
}

}  // namespace Engine
