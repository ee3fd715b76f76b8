#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetKind.h"

namespace Engine {

// One asset of content/assets.json.
struct AssetEntry {
    std::string guid;  // 32 lower-case hex digits
    std::string path;  // relative to the content root, '/'-separated
    AssetKind kind = AssetKind::Text;
    std::string address;  // the name code loads it by; empty when it has none
    std::vector<std::string> labels;
    std::size_t index = 0;  // position in the index file

    bool HasLabel(std::string_view label) const {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    }
};

}  // namespace Engine
