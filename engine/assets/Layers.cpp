/*
 * Turns the layers file into a list whose positions are layer numbers, and answers name, number
 * and mask lookups from it. Parse gathers as many problems as it can before giving up, so one run
 * reports them together. Lookups scan the list in order; with at most 32 entries that stays short.
 */
#include "engine/assets/Layers.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ContentFiles.h"
#include "engine/core/JsonText.h"

namespace Engine {

namespace {
const std::string& NoName() {
    // LayerToName returns a reference, so the empty name needs storage that outlives the call.
    static const std::string empty;
    return empty;
}

}  // namespace

Layers::Layers() : m_names{"Default"} {}

Layers::Layers(std::vector<std::string> names) : m_names(std::move(names)) {
    // Names past the limit are dropped without a message; Parse reports them before it gets here.
    if (m_names.size() > static_cast<std::size_t>(kMaxLayers)) m_names.resize(kMaxLayers);
}

std::optional<Layers> Layers::Parse(std::string_view text, const std::string& file, ContentErrors& errors) {
    // The caller's list may already hold errors from elsewhere, so success is judged by whether it
    // grew.
    const std::size_t before = errors.size();
    nlohmann::json doc;
    try {
        doc = JsonText::Parse(text);
    } catch (const nlohmann::json::exception& e) {
        errors.Add(file, "", "not valid JSON: " + ContentFiles::ParseErrorText(e.what()));
        return std::nullopt;
    }
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
        errors.Add(file, "", "expected an object with a \"layers\" array");
        return std::nullopt;
    }
    const nlohmann::json& list = doc["layers"];
    // Too many layers is recorded without returning, so the first 32 names are still checked.
    if (list.size() > static_cast<std::size_t>(kMaxLayers)) {
        errors.Add(file, "/layers",
                   "has " + std::to_string(list.size()) + " layers; at most " + std::to_string(kMaxLayers) +
                       " fit in a LayerMask");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(kMaxLayers); ++i) {
        const std::string path = "/layers/" + std::to_string(i);
        if (!list[i].is_string()) {
            errors.Add(file, path, "expected a layer name (a string), got " + list[i].dump());
            // The empty placeholder keeps later names at their own layer numbers, so duplicate
            // messages point at the right layer.
            names.emplace_back();
            continue;
        }
        std::string name = list[i].get<std::string>();
        // Empty names may repeat, since they mark unnamed layers.
        if (!name.empty()) {
            for (std::size_t j = 0; j < names.size(); ++j) {
                if (names[j] == name) {
                    errors.Add(file, path,
                               "duplicate layer name \"" + name + "\" (also layer " + std::to_string(j) + ")");
                }
            }
        }
        names.push_back(std::move(name));
    }
    // An empty array ends up here too, as does a first entry that was not a string.
    if (names.empty() || names[0] != "Default") {
        errors.Add(file, "/layers/0", "layer 0 must be \"Default\"");
    }
    if (errors.size() != before) return std::nullopt;
    return Layers(std::move(names));
}

int Layers::NameToLayer(std::string_view name) const {
    // Without this, "" would match the first unnamed layer. With {"Default", "", "Water"}, "Water"
    // gives 2 and "" gives -1.
    if (name.empty()) return -1;
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) return static_cast<int>(i);
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    if (layer < 0 || static_cast<std::size_t>(layer) >= m_names.size()) return NoName();
    return m_names[static_cast<std::size_t>(layer)];
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) const {
    LayerMask mask;
    // An unknown name arrives at LayerMask::Of as -1, which has to yield an empty mask.
    for (std::string_view name : names) mask = mask | LayerMask::Of(NameToLayer(name));
    return mask;
}

LayerMask Layers::GetMask(const std::vector<std::string>& names) const {
    LayerMask mask;
    for (const std::string& name : names) mask = mask | LayerMask::Of(NameToLayer(name));
    return mask;
}

}  // namespace Engine
