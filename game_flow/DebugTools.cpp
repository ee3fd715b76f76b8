/*
 * Offers the test crash as a debug operation and holds the registration that keeps it listed.
 */
#include "game_flow/DebugTools.h"

#include "game_flow/TestCrash.h"

namespace Game {

DebugTools::DebugTools() { m_tools.Operation("TestCrash", [this] { TestCrash(); }); }

void DebugTools::AddTo(Engine::DebugOptions& options) { m_registration = options.Register(ToolsCategory, m_tools); }

void DebugTools::TestCrash() { RaiseTestCrash(); }

}  // namespace Game
