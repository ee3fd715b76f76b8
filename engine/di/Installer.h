#pragma once

namespace Engine {

class DiContainer;

// Adds one feature's bindings to a container. Contexts run their installers in order before
// anything in the context is injected or initialised.
class Installer {
public:
    virtual ~Installer();
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace Engine
