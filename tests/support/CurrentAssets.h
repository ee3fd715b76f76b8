#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/runtime/EngineAssets.h"
#include "tests/engine/assets/TempContent.h"

namespace Tests {

// Opens a content folder with every engine loader registered. A folder that does not open fails the test
// with what was wrong in it. (EngineFixture::OpenServed also serves it to the fixture's application.)
inline std::unique_ptr<Engine::AssetDatabase> OpenAssets(const std::string& contentRoot) {
    Engine::ContentErrors errors;
    auto assets = Engine::OpenEngineAssets(contentRoot, errors);
    EXPECT_TRUE(assets) << errors.ToString();
    return assets;
}
inline std::unique_ptr<Engine::AssetDatabase> OpenAssets(const TempContent& content) {
    return OpenAssets(content.root());
}

}  // namespace Tests
