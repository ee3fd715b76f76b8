#pragma once

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Subscription.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScreenSize.h"

namespace Engine {

class Canvas;
class Font;
class InputState;
class World;

// The UI's frame service for one world: screen metrics, the event system and the font cache. Whoever
// composes the engine creates one (the runtime's EngineSystems; tests in their fixture) and destroys it
// before the world. Step, at the input-dispatch step of each frame, fits the root canvases to the screen
// and hands the frame's input to the event system; when the application pauses (OnApplicationPause),
// pressed pointers are released to their receivers.
class UISystem {
public:
    // The window's size in pixels, asked whenever the screen is read and no size is set here.
    using ScreenSource = std::function<ScreenSize()>;

    // `world` and `input` must outlive the system.
    UISystem(World& world, const InputState& input, ScreenSource screen);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    EventSystem& eventSystem() { return m_eventSystem; }
    const EventSystem& eventSystem() const { return m_eventSystem; }

    int screenWidth() const;
    int screenHeight() const;
    Rect safeArea() const;
    void SetScreenSize(int width, int height);
    void ResetScreenSize();
    void SetSafeArea(const Rect& area);
    void ResetSafeArea();

    // Re-fits now the root canvases that need it (see Canvas::needsFit): all of them after the
    // screen's size or the safe area changed, else only those where something changed since their
    // last fit. It happens at the start of every frame's input dispatch and whenever the size is set
    // here; a frame in which nothing in the UI changed fits nothing.
    void FitCanvasesToScreen();
    // Every live canvas fits again at the next FitCanvasesToScreen.
    void MarkAllCanvasesChanged();
    // How many root canvas fits FitCanvasesToScreen has made, for tests and the debug stats.
    std::uint64_t canvasFitCount() const { return m_canvasFits; }

    // The live canvases (enabled on active objects), kept as canvases come and go so that fitting
    // never has to search the world for them. Canvas calls these from OnEnable and OnDisable.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    std::size_t canvasCount() const { return m_canvases.size(); }

    // Loads each font file once; a file that cannot be read is logged once and gives a font that
    // measures as zero.
    std::shared_ptr<const Font> LoadFont(const std::string& path);

    // The frame's input-dispatch step: fits the canvases, then hands the frame's input to the event system.
    void Step();
    void OnApplicationPause(bool paused);

private:
    const InputState& m_input;
    ScreenSource m_screen;
    EventSystem m_eventSystem;
    std::optional<ScreenSize> m_sizeOverride;
    std::optional<Rect> m_safeArea;
    std::unordered_map<std::string, std::shared_ptr<const Font>> m_fonts;
    std::vector<Canvas*> m_canvases;  // live canvases, roots and nested alike, in the order they came
    std::vector<Canvas*> m_fitList;   // the walk's copy, kept so that fitting every frame does not allocate
    ScreenSize m_fittedScreen;  // what the canvases were last fitted to; a change refits them all
    std::uint64_t m_canvasFits = 0;
    bool m_fitting = false;
    Subscription m_registration;  // in the world's services
};

}  // namespace Engine
