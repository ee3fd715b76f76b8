#pragma once

#include <string>

#include "engine/core/Color.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// One announcer caption: what the HUD pops up and in which colour.
struct AnnouncerData {
    static void Reflect(Engine::TypeBuilder<AnnouncerData>& builder);

    std::string text;
    Engine::Color color = Engine::Color::white;

    bool operator==(const AnnouncerData&) const = default;
};

}  // namespace Game
