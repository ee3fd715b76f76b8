#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Engine {

// Gives each finger on a touch device a small pointer id for as long as it touches: the lowest id
// from 1 up not in use (the mouse is pointer 0). The platform's own finger ids are large, may repeat
// across devices and are only unique while the finger is down.
class FingerIds {
public:
    // A new touch; a finger already known keeps its id.
    int Press(std::int64_t device, std::int64_t finger);
    // The id of a finger that is down, or nullopt for one never pressed (or forgotten).
    std::optional<int> Find(std::int64_t device, std::int64_t finger) const;
    // The finger lifts: its id, which becomes free again, or nullopt when it was not down.
    std::optional<int> Release(std::int64_t device, std::int64_t finger);
    // Forgets every finger (its touches were cancelled); their later moves and lifts are ignored.
    void Clear() { m_down.clear(); }
    std::size_t count() const { return m_down.size(); }

private:
    struct Finger {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };
    std::vector<Finger> m_down;
};

}  // namespace Engine
