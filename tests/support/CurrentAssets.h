#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "tests/engine/assets/TempContent.h"

namespace Tests {

// Opens the written content folder as the current asset database. A folder that does not open fails
// the test with what was wrong in it, and leaves no current database.
inline std::unique_ptr<Engine::AssetDatabase> OpenAsCurrent(const TempContent& content) {
    Engine::ContentErrors errors;
    auto assets = Engine::AssetDatabase::Open(content.root(), errors);
    EXPECT_TRUE(assets) << errors.ToString();
    Engine::AssetDatabase::SetCurrent(assets.get());
    return assets;
}

// Unsets the current asset database when it is `assets`, before that goes.
inline void LeaveCurrent(const Engine::AssetDatabase* assets) {
    if (Engine::AssetDatabase::TryCurrent() == assets) Engine::AssetDatabase::SetCurrent(nullptr);
}

}  // namespace Tests
