#pragma once

#include <string_view>

namespace Engine {
class GameObject;
class Layers;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// The render layers the meta layer and the game refer to by name, and their layer numbers in this
// project. The numbers are looked up once, from the project's layer table, on the first use of any of
// them; a name the project does not define gives -1.
class Layers {
public:
    Layers() = delete;

    static constexpr std::string_view DEFAULT = "Default";
    static constexpr std::string_view UI = "UI";
    static constexpr std::string_view UI3D = "UI3D";
    static constexpr std::string_view BOMB = "Bomb";
    static constexpr std::string_view FLY_ITEM = "FlyItem";
    static constexpr std::string_view HOURGLASS = "Hourglass";
    static constexpr std::string_view HOURGLASS_BALL = "HourglassBall";

    static int DEFAULT_INDEX();
    static int UI_INDEX();
    static int UI3D_INDEX();
    static int BOMB_INDEX();
    static int FLY_ITEM_INDEX();
    static int HOURGLASS_INDEX();
    static int HOURGLASS_BALL_INDEX();

    // Looks the numbers up in `layers` now, replacing any earlier lookup. Without this the first use
    // reads the current asset database's table; while there is no database every index reads -1 and
    // the lookup is tried again at the next use.
    static void Resolve(const Engine::Layers& layers);
    // Forgets the lookup, so the next use resolves again (tests that switch projects).
    static void Reset();

    // Puts the object and every object below it, inactive ones included, on `layer` (0..31; anything
    // else throws std::out_of_range naming the object).
    static void SetLayerOnAll(Engine::GameObject& obj, int layer);
};

}  // namespace Zarvo::Meta::Core
