/*
 * Chooses a route for scripted events once, at construction, by checking whether the platform is
 * the headless one; Inject then follows it.
 */
#include "engine/runtime/InputInjector.h"

#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/ScriptedInput.h"

namespace Engine {

InputInjector::InputInjector(Application& application)
    : m_headless(dynamic_cast<HeadlessPlatform*>(&application.platform())) {
    // On the headless platform m_source stays null, so Inject must test m_headless first.
    if (m_headless) return;
    m_source = std::make_unique<ScriptedInput>(true);
    m_attached = application.AddInputSource(*m_source);
}

InputInjector::~InputInjector() { m_attached.Dispose(); }

void InputInjector::Inject(InputEvent event) {
    if (m_headless) {
        m_headless->Enqueue(std::move(event));
    } else {
        m_source->Enqueue(std::move(event));
    }
}

}  // namespace Engine
