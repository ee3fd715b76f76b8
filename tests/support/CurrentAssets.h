#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "tests/engine/assets/TempContent.h"

namespace Tests {

// Opens a content folder as the current asset database. A folder that does not open fails the test
// with what was wrong in it, and leaves no current database.
inline std::unique_ptr<Engine::AssetDatabase> OpenAsCurrent(const std::string& contentRoot) {
    Engine::ContentErrors errors;
    auto assets = Engine::AssetDatabase::Open(contentRoot, errors);
    EXPECT_TRUE(assets) << errors.ToString();
    Engine::AssetDatabase::SetCurrent(assets.get());
    return assets;
}
inline std::unique_ptr<Engine::AssetDatabase> OpenAsCurrent(const TempContent& content) {
    return OpenAsCurrent(content.root());
}

// Unsets the current asset database when it is `assets`, before that goes.
inline void LeaveCurrent(const Engine::AssetDatabase* assets) {
    if (Engine::AssetDatabase::TryCurrent() == assets) Engine::AssetDatabase::SetCurrent(nullptr);
}

}  // namespace Tests
