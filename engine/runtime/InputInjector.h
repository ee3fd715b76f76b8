#pragma once

#include <memory>

#include "engine/core/Subscription.h"
#include "engine/input/InputEvent.h"

namespace Engine {

class Application;
class HeadlessPlatform;
class ScriptedInput;

// Where scripted input goes on the platform the Application runs on: the headless platform's own
// script queue, or else an input source merged with the window's events that owns the pointer while
// it lives (so the real mouse cannot steer the scripted finger). Either way the events arrive at the
// start of the next frame through the same path as a real touch.
class InputInjector {
public:
    explicit InputInjector(Application& application);
    ~InputInjector();
    InputInjector(const InputInjector&) = delete;
    InputInjector& operator=(const InputInjector&) = delete;

    void Inject(InputEvent event);
    bool headless() const { return m_headless != nullptr; }

private:
    HeadlessPlatform* m_headless = nullptr;
    std::unique_ptr<ScriptedInput> m_source;
    Subscription m_attached;  // after the source: detaches before it goes
};

}  // namespace Engine
