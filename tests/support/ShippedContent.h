#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Tests {

// The repository's content opened on its own, for tests that load its assets and instantiate its prefabs
// without booting the game. What does not load throws, naming the asset and the errors, so a test stops at
// the first missing piece.
class ShippedContent {
public:
    enum class Errors {
        Fail,       // content errors met while loading or instantiating fail the test
        Tolerated,  // only what does not load at all counts
    };

    explicit ShippedContent(Errors errors);

    // What opening the content reported; the test decides how hard that fails.
    const Engine::ContentErrors& openErrors() const { return m_openErrors; }
    Engine::AssetDatabase& assets() { return *m_assets; }

    template <class T>
    std::shared_ptr<T> Load(const std::string& address) {
        Engine::ContentErrors errors;
        auto asset = m_assets->LoadNow<T>(address, errors);
        if (m_errors == Errors::Fail) {
            EXPECT_TRUE(errors.empty()) << errors.ToString();
        }
        if (!asset) throw std::runtime_error("could not load " + address + ": " + errors.ToString());
        return asset;
    }

    // The prefab with `guid`, instantiated into `scene`.
    Engine::GameObject& Instantiate(const std::string& guid, Engine::Scene& scene);

private:
    Errors m_errors;
    Engine::ContentErrors m_openErrors;
    std::unique_ptr<Engine::AssetDatabase> m_assets;
};

}  // namespace Tests
