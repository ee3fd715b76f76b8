#include "engine/platform/EngineSystems.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/Application.h"
#include "engine/ui/UISystem.h"

namespace Engine {

EngineSystems::EngineSystems(Application& application) : EngineSystems(application, Options{}) {}

EngineSystems::EngineSystems(Application& application, Options options) {
    m_ui = std::make_unique<UISystem>(application);
    m_animators = std::make_unique<AnimatorSystem>(application);
    m_audio = options.silentAudio ? std::make_unique<AudioSystem>(application, std::make_unique<SilentAudio>())
                                  : std::make_unique<AudioSystem>(application);
    m_http = std::make_unique<CurlHttpClient>();
    m_http->AttachTo(application);
}

EngineSystems::~EngineSystems() {
    m_http.reset();
    m_audio.reset();
    m_animators.reset();
    m_ui.reset();
}

}  // namespace Engine
