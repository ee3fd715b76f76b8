#pragma once

#include "engine/debug/DebugOptionObject.h"
#include "engine/debug/DebugOptions.h"

namespace Engine {
class DiContainer;
}

namespace Game {

// The debug options every build offers, under "Tools".
class DebugTools {
public:
    static constexpr const char* ToolsCategory = "Tools";

    DebugTools();
    DebugTools(const DebugTools&) = delete;
    DebugTools& operator=(const DebugTools&) = delete;

    void Inject(Engine::DiContainer&) {}

    // Lists the options; they leave the registry with this object.
    void AddTo(Engine::DebugOptions& options);

    void TestCrash();

private:
    Engine::DebugOptionObject m_tools{"DebugTools"};
    Engine::DebugOptions::Registration m_registration;
};

}  // namespace Game
