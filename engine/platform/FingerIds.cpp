/*
 * Maps device and finger pairs to small ids through a linear list that holds just the touches
 * currently down.
 */
#include "engine/platform/FingerIds.h"

#include <algorithm>

namespace Engine {

int FingerIds::Press(std::int64_t device, std::int64_t finger) {
    if (auto known = Find(device, finger)) return *known;
    // Counts up past the ids in use: with 1 and 3 down, the new finger gets 2.
    int id = 1;
    while (std::any_of(m_down.begin(), m_down.end(), [id](const Finger& f) { return f.id == id; })) ++id;
    m_down.push_back(Finger{device, finger, id});
    return id;
}

std::optional<int> FingerIds::Find(std::int64_t device, std::int64_t finger) const {
    for (const Finger& f : m_down) {
        if (f.device == device && f.finger == finger) return f.id;
    }
    return std::nullopt;
}

std::optional<int> FingerIds::Release(std::int64_t device, std::int64_t finger) {
    for (auto it = m_down.begin(); it != m_down.end(); ++it) {
        if (it->device == device && it->finger == finger) {
            const int id = it->id;
            // Dropping the entry is what frees the id for a later Press.
            m_down.erase(it);
            return id;
        }
    }
    return std::nullopt;
}

}  // namespace Engine
