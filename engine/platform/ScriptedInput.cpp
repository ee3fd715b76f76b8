#include "engine/platform/ScriptedInput.h"

namespace Engine {

void ScriptedInput::PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) {
    std::vector<Scripted> later;
    for (Scripted& s : m_script) {
        if (s.frame <= frame) {
            out.push_back(std::move(s.event));
        } else {
            later.push_back(std::move(s));
        }
    }
    m_script = std::move(later);
}

}  // namespace Engine
