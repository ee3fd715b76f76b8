/*
 * Answers screen questions from the running UISystem, or from the Application's platform when
 * there is none. Changes need the UISystem and throw std::logic_error without it. The lookup is
 * repeated on each call, so answers follow the UISystem as it comes and goes.
 */
#include "engine/runtime/Screen.h"

#include <stdexcept>
#include <string>

#include "engine/runtime/Application.h"
#include "engine/scene/World.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

UISystem* RunningUI() {
    Application* app = Application::TryCurrent();
    return app ? app->world().services().Find<UISystem>() : nullptr;
}

// Takes the caller's name so that the exception points at the Screen function that was used, not
// at this helper.
UISystem& RequireUI(const char* caller) {
    UISystem* ui = RunningUI();
    if (!ui) {
        throw std::logic_error(std::string(caller) +
                               ": no UISystem is running; create an Engine::UISystem for the Application first");
    }
    return *ui;
}

}  // namespace

int Screen::width() {
    if (const UISystem* ui = RunningUI()) return ui->screenWidth();
    return Application::Current().platform().screenWidth();
}

int Screen::height() {
    if (const UISystem* ui = RunningUI()) return ui->screenHeight();
    return Application::Current().platform().screenHeight();
}

ScreenOrientation Screen::orientation() {
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

Rect Screen::safeArea() {
    if (const UISystem* ui = RunningUI()) return ui->safeArea();
    // The setters need a UISystem, so without one there is no set area to honour and the whole
    // screen is the answer.
    return Rect(0.0f, 0.0f, static_cast<float>(width()), static_cast<float>(height()));
}

void Screen::SetSize(int width, int height) { RequireUI("Screen::SetSize").SetScreenSize(width, height); }
void Screen::ResetSize() { RequireUI("Screen::ResetSize").ResetScreenSize(); }
void Screen::SetSafeArea(const Rect& area) { RequireUI("Screen::SetSafeArea").SetSafeArea(area); }
void Screen::ResetSafeArea() { RequireUI("Screen::ResetSafeArea").ResetSafeArea(); }

}  // namespace Engine
