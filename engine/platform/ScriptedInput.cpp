#include "engine/platform/ScriptedInput.h"

namespace Engine {

void ScriptedInput::PollEvents(std::uint64_t frame, std::vector<InputEvent>& out) {
    // Compacted in place: a script queued ahead is polled every frame and should not allocate for it.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_script.size(); ++i) {
        Scripted& s = m_script[i];
        if (s.frame <= frame) {
            out.push_back(std::move(s.event));
        } else {
            if (kept != i) m_script[kept] = std::move(s);
            ++kept;
        }
    }
    m_script.erase(m_script.begin() + static_cast<std::ptrdiff_t>(kept), m_script.end());
}

}  // namespace Engine
