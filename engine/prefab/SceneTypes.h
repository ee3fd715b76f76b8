#pragma once

namespace Engine {

// Registers GameObject and Transform with the type registry, so references and editor events can name
// them. Runs once before main (from GameObject.cpp, which every program with objects links); calling it
// again changes nothing.
void RegisterSceneTypes();

}  // namespace Engine
