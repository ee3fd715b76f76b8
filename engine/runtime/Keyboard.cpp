/*
 * Each poll looks up the current Application and asks its input, so no key state is kept here.
 */
#include "engine/runtime/Keyboard.h"

#include "engine/runtime/Application.h"

namespace Engine {

bool Keyboard::GetKey(Key key) { return Application::Current().input().GetKey(key); }
bool Keyboard::GetKeyDown(Key key) { return Application::Current().input().GetKeyDown(key); }
bool Keyboard::GetKeyUp(Key key) { return Application::Current().input().GetKeyUp(key); }

}  // namespace Engine
