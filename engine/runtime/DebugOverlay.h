#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/debug/CornerTapGesture.h"
#include "engine/debug/FrameTimeHistory.h"
#include "engine/debug/OverlayInputRouter.h"
#include "engine/input/InputEvent.h"

namespace Engine {

class Application;
class DebugOptions;
class GameObject;
class RenderSystem;
class SceneTreePanel;

// The developers' overlay, drawn with Dear ImGui over the finished frame: stats, the scene tree with
// an inspector, and the DebugOptions panel. F1 (or two fingers tapping together in a screen corner)
// shows and hides it. It draws only over the GL renderer, into whatever target that renderer drew
// into (the window or the offscreen framebuffer), so with the null renderer it is simply not there.
//
// While it is shown it sees the frame's input before the game: presses on its windows, and keys while
// one of its text fields has focus, stay with it (see OverlayInputRouter). F1 itself never reaches the
// game while the overlay can be drawn.
class DebugOverlay {
public:
    DebugOverlay(Application& application, RenderSystem& render, DebugOptions& options);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool visible() const { return m_visible; }
    void SetVisible(bool visible);
    void Toggle() { SetVisible(!m_visible); }

    // Where the last frame drew a named control, in screen pixels (bottom-left origin), so scripted
    // input can press it; nullopt when it was not drawn (hidden, folded away, unknown). Names:
    //   "Options/<category>/<object>/<property or operation>"
    //   "Scene/<object path>" (its row in the tree), "Scene/<object path>#active" (its tick box)
    //   "Inspector/<component type>" (its fold-out header), "Inspector/<component type>/<field>"
    std::optional<Rect> FindControl(std::string_view name) const;

    // Selects an object in the scene window, so its components show below the tree (null clears it).
    void Inspect(GameObject* object);
    GameObject* inspected() const;

    // Whether the current renderer is one the overlay can draw over.
    bool available() const;
    std::uint64_t framesDrawn() const { return m_framesDrawn; }
    const FrameTimeHistory& frameTimes() const { return m_frameTimes; }
    // Its windows as last drawn, in screen pixels (bottom-left origin); empty while hidden.
    const std::vector<Rect>& windows() const { return m_router.frame().windows; }

private:
    struct Gui;

    void OnInput(std::vector<InputEvent>& events);
    void OnRender();
    void OnFrameFinished();
    void ReleaseGl();

    Application& m_application;
    RenderSystem& m_render;
    DebugOptions& m_options;
    std::unique_ptr<Gui> m_gui;  // created on the first frame drawn
    std::unique_ptr<SceneTreePanel> m_sceneTree;  // kept apart from Gui: selecting needs no ImGui
    OverlayInputRouter m_router;
    CornerTapGesture m_cornerTap;
    FrameTimeHistory m_frameTimes;
    double m_lastFrameEnd = -1.0;
    int m_lastHeight = 0;  // of the last frame drawn, to turn ImGui's top-left rectangles around
    bool m_visible = false;
    bool m_broken = false;  // the GL backend failed to start: stay away for good
    std::uint64_t m_framesDrawn = 0;
    Subscription m_inputSubscription;
    Subscription m_renderSubscription;
    Subscription m_frameSubscription;
    Subscription m_releaseSubscription;
};

}  // namespace Engine
