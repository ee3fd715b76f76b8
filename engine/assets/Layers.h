#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/reflect/ContentError.h"

namespace Engine {

// The project's layer names (content/layers.json): `{"layers": ["Default", ...]}`, where a name's
// index is its layer number and "" leaves a number unnamed.
class Layers {
public:
    static constexpr int kMaxLayers = 32;

    // Only "Default" (layer 0), for when a project has no layers file.
    Layers();
    explicit Layers(std::vector<std::string> names);

    // Reads layers.json text. Problems (not JSON, a name that is not a string, a duplicate name, more
    // than 32 layers, layer 0 not "Default") are added to `errors` against `file`; nullopt then.
    static std::optional<Layers> Parse(std::string_view text, const std::string& file, ContentErrors& errors);

    // -1 when no layer has that name (the empty name included).
    int NameToLayer(std::string_view name) const;
    // "" for unnamed or out-of-range layers.
    const std::string& LayerToName(int layer) const;
    // The mask of every named layer; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    LayerMask GetMask(const std::vector<std::string>& names) const;

    const std::vector<std::string>& names() const { return m_names; }

private:
    std::vector<std::string> m_names;
};

}  // namespace Engine
