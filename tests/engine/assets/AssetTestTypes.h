/*
 * Two small scriptable asset types whose Reflect functions tie each field name used in content to
 * a member pointer, so a loader can fill them by name. One covers a number, a reference to a text
 * asset and a reference to its own type; the other holds a single flag.
 */
#pragma once

#include <memory>

#include "engine/assets/TextAsset.h"
#include "engine/reflect/ScriptableAsset.h"
#include "engine/reflect/TypeBuilder.h"

namespace Tests {

// Configuration classes the asset tests read from content (registered in AssetDatabaseTest.cpp).
class AssetTestConfig : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<AssetTestConfig>& b) {
        b.Field("m_count", &AssetTestConfig::m_count)
            .Field("m_notes", &AssetTestConfig::m_notes)
            .Field("m_next", &AssetTestConfig::m_next);
    }
    int m_count = 0;
    std::shared_ptr<Engine::TextAsset> m_notes;
    // Points to the same type, so configurations can be chained; the pointer is shared, so a cycle
    // of them would keep itself alive.
    std::shared_ptr<AssetTestConfig> m_next;
};

class AssetTestOtherConfig : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<AssetTestOtherConfig>& b) {
        b.Field("m_flag", &AssetTestOtherConfig::m_flag);
    }
    bool m_flag = false;
};

}  // namespace Tests
