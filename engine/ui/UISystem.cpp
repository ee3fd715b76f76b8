/*
 * Keeps a world's canvases fitted to the screen and passes input on to the event system. Canvases
 * join and leave m_canvases as they go live or stop, and the constructor gathers those that were
 * live already. Changes to the screen or safe area mark canvases, and FitCanvasesToScreen then
 * refits the marked ones, either at once or at the next Step. Since a fit can run component code
 * that alters the list or starts another fit, the walk uses a copy and checks each pointer against
 * m_canvases before touching it.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/InputState.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
// Walks the hierarchy depth first, parents before children. An inactive object ends the walk
// there, since nothing below it can be active in the hierarchy either.
void CollectLiveCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (!object.activeInHierarchy()) return;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        if (auto* canvas = dynamic_cast<Canvas*>(&object.componentAt(i)); canvas && ComponentMessages::IsLive(*canvas)) {
            out.push_back(canvas);
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) CollectLiveCanvases(object.child(i), out);
}
}  // namespace

UISystem::UISystem(World& world, const InputState& input, ScreenSource screen)
    : m_input(input), m_screen(std::move(screen)), m_eventSystem(world) {
    // Both checks come before Register, so a refused system never appears in the world's services.
    if (!m_screen) throw std::invalid_argument("UISystem: a screen size source is required");
    if (world.services().Find<UISystem>()) {
        throw std::logic_error("UISystem: the world already has one; destroy it before creating another");
    }
    m_registration = world.services().Register(*this);
    // Canvases that went live before this system existed.
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        const Scene& scene = world.sceneAt(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) CollectLiveCanvases(scene.root(r), m_canvases);
    }
}

// Withdraws the service first, while the members are still intact, so a lookup can't find a system
// that is half destroyed.
UISystem::~UISystem() { m_registration.Dispose(); }

// A size set here wins; otherwise the source is asked on every call, so a resized window shows at
// once.
int UISystem::screenWidth() const { return m_sizeOverride ? m_sizeOverride->width : m_screen().width; }

int UISystem::screenHeight() const {
    return m_sizeOverride ? m_sizeOverride->height : m_screen().height;
}

Rect UISystem::safeArea() const {
    const float width = static_cast<float>(screenWidth());
    const float height = static_cast<float>(screenHeight());
    if (!m_safeArea) return Rect(0.0f, 0.0f, width, height);
    // The stored area may be larger than the current screen, so it is cut on each read: on a
    // height of 1920, an area from 100 to 2000 ends at 1920. Using xMin and yMin as lower bounds
    // for the far edges keeps the size from going negative when the area lies off the screen.
    const float xMin = std::clamp(m_safeArea->xMin(), 0.0f, width);
    const float yMin = std::clamp(m_safeArea->yMin(), 0.0f, height);
    const float xMax = std::clamp(m_safeArea->xMax(), xMin, width);
    const float yMax = std::clamp(m_safeArea->yMax(), yMin, height);
    return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

void UISystem::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Screen size must be greater than 0 each way, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    m_sizeOverride = ScreenSize{width, height};
    // The fit itself notices the new size by comparing it with m_fittedScreen, so setting the same
    // size again marks nothing.
    FitCanvasesToScreen();
}

void UISystem::ResetScreenSize() {
    m_sizeOverride.reset();
    FitCanvasesToScreen();
}

void UISystem::SetSafeArea(const Rect& area) {
    // The sizes are tested as "not greater than 0" so that NaN is refused too.
    if (area.x < 0.0f || area.y < 0.0f || !(area.width > 0.0f) || !(area.height > 0.0f)) {
        throw std::invalid_argument("Safe area (" + std::to_string(area.x) + ", " + std::to_string(area.y) + ", " +
                                    std::to_string(area.width) + ", " + std::to_string(area.height) +
                                    ") needs an origin of 0 or more and a size greater than 0");
    }
    m_safeArea = area;
    // Only marks the canvases; unlike a new screen size, the new area takes effect at the next
    // fit.
    MarkAllCanvasesChanged();
}

void UISystem::ResetSafeArea() {
    m_safeArea.reset();
    MarkAllCanvasesChanged();
}

void UISystem::MarkAllCanvasesChanged() {
    for (Canvas* canvas : m_canvases) canvas->MarkChanged();
}

void UISystem::FitCanvasesToScreen() {
    // Order does not matter for fitting; nested canvases leave it at once. The walk goes over a copy:
    // a fit may set canvases going or coming. A fit that sets off another (a screen size set from a
    // component) must not refill the copy being walked, so that one gets its own.
    auto fitAll = [this](const std::vector<Canvas*>& canvases) {
        for (Canvas* canvas : canvases) {
            // Still registered means still alive; one that went pending destruction is left alone.
            if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end()) continue;
            if (ComponentMessages::IsLive(*canvas) && canvas->needsFit() && canvas->FitToScreen()) ++m_canvasFits;
        }
    };
    // The platform's screen can change under us (a window resized, a phone turned): checked each time.
    const ScreenSize screen{screenWidth(), screenHeight()};
    if (screen != m_fittedScreen) {
        // Stored before any canvas is fitted, so a fit started from within this one doesn't see
        // the same change and mark everything again.
        m_fittedScreen = screen;
        MarkAllCanvasesChanged();
    }
    // m_fitList is being walked further up the call stack, so this call takes a temporary copy and
    // leaves m_fitting for the outer call to clear.
    if (m_fitting) {
        fitAll(std::vector<Canvas*>(m_canvases));
        return;
    }
    // Clears m_fitting on every way out, exceptions included; if it stayed set, later fits would
    // all take the allocating path above.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_fitting = true};
    m_fitList.assign(m_canvases.begin(), m_canvases.end());
    fitAll(m_fitList);
}

void UISystem::AddCanvas(Canvas& canvas) {
    // A canvas that is already listed isn't added again, so one walk doesn't visit it twice.
    if (std::find(m_canvases.begin(), m_canvases.end(), &canvas) == m_canvases.end()) m_canvases.push_back(&canvas);
}

// Also takes the canvas out of a walk in progress, which skips pointers no longer in m_canvases.
// Removing one that isn't listed does nothing.
void UISystem::RemoveCanvas(Canvas& canvas) { std::erase(m_canvases, &canvas); }

std::shared_ptr<const Font> UISystem::LoadFont(const std::string& path) {
    auto it = m_fonts.find(path);
    if (it != m_fonts.end()) return it->second;
    std::shared_ptr<const Font> font = Font::Load(path);
    // The map's own reference keeps the font loaded for as long as the system lives, even when no
    // text uses it. The key is the path as written, so two spellings of one file load it twice.
    m_fonts.emplace(path, font);
    return font;
}

void UISystem::Step() {
    // Fitting comes first so that this frame's pointer events meet the layout for the current
    // screen size.
    FitCanvasesToScreen();
    m_eventSystem.Process(m_input.events());
}

void UISystem::OnApplicationPause(bool paused) {
    // Resuming needs no work here; only pausing releases the pointers.
    if (paused) m_eventSystem.ReleaseAllPointers();
}

}  // namespace Engine
