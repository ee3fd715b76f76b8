/*
 * Creates, kills and counts tweens on the current Application's TweenManager, looked up anew on
 * each call. Creating functions go through RequireManager and throw, as they would have no tween
 * to return; kills and queries go through TryManager and answer 0 or false.
 */
#include "engine/runtime/TweenFacade.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/runtime/Application.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

TweenManager& RequireManager(const char* caller) {
    if (TweenManager* manager = TweenFacade::TryManager()) return *manager;
    throw std::logic_error(std::string(caller) +
                           ": no Application is running; create an Engine::Application (or pass a TweenManager "
                           "to Tweens) before creating tweens");
}

}  // namespace

TweenManager* TweenFacade::TryManager() {
    Application* app = Application::TryCurrent();
    return app ? &app->tweens() : nullptr;
}

Tween TweenFacade::Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    return Tweens::Float(RequireManager("TweenFacade::Float"), std::move(getter), std::move(setter), to, duration);
}

Tween TweenFacade::Vector(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                          float duration) {
    return Tweens::Vector(RequireManager("TweenFacade::Vector"), std::move(getter), std::move(setter), to, duration);
}

// The return type is qualified because inside the class the plain name Sequence means this
// function.
Engine::Sequence TweenFacade::Sequence() { return Tweens::Sequence(RequireManager("TweenFacade::Sequence")); }

Engine::Sequence TweenFacade::Delay(float seconds, std::function<void()> onComplete) {
    return Tweens::Delay(RequireManager("TweenFacade::Delay"), seconds, std::move(onComplete));
}

std::size_t TweenFacade::Kill(const Object& target, bool complete) {
    // The id is the address of the Object base. With multiple inheritance it can differ from the
    // derived object's address, so the pointer templates in the header convert to Object first and
    // arrive at the same id.
    return Kill(static_cast<const void*>(&target), complete);
}

std::size_t TweenFacade::Kill(const void* id, bool complete) {
    TweenManager* manager = TryManager();
    // Having no manager is an ordinary answer here, not an error, so callers need not check for an
    // Application first.
    return manager ? manager->Kill(id, complete) : 0;
}

std::size_t TweenFacade::KillAll(bool complete) {
    TweenManager* manager = TryManager();
    return manager ? manager->KillAll(complete) : 0;
}

bool TweenFacade::IsTweening(const Object& target) { return IsTweening(static_cast<const void*>(&target)); }

bool TweenFacade::IsTweening(const void* id) {
    TweenManager* manager = TryManager();
    return manager && manager->IsTweening(id);
}

std::size_t TweenFacade::ActiveCount() {
    TweenManager* manager = TryManager();
    return manager ? manager->activeCount() : 0;
}

}  // namespace Engine
