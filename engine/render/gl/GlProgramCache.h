#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/gl/GlProgram.h"

namespace Engine {

class Material;
class Shader;

// The compiled variants of shaders, one per shader and set of enabled keywords (the material's and
// the global ones that the shader declares). A draw looks its variant up by the shader's address and
// a bit mask of those keywords, so finding it builds no strings; the shader is held weakly, and an
// entry whose shader has gone is rebuilt for whatever shader now lives at that address. A variant
// that fails to load or compile is logged once and stays null.
//
// Each entry may also have an instanced form, built on first request with INSTANCING defined: the
// object's matrices then come per instance from in_ObjectToWorld and in_NormalMatrix (see
// GlProgram's locations) instead of uniforms. A shader that ignores INSTANCING simply has none.
// Needs the context current whenever it builds, and for its destruction.
class GlProgramCache {
public:
    // The keyword defined for instanced variants.
    static constexpr const char* kInstancingKeyword = "INSTANCING";

    // A linked program and where its inputs go, resolved once at link time.
    struct Variant {
        std::unique_ptr<GlProgram> program;
        int objectToWorld = -1;
        int matrixVP = -1;
        int normalMatrix = -1;
        int cameraPosition = -1;
        std::vector<const GlProgram::Uniform*> inputs;  // from the material, the globals or defaults
    };

    struct Entry {
        std::uint32_t id = 0;            // small, stable number for sorting draws by program
        std::unique_ptr<Variant> plain;  // null: cannot be built (logged)
        std::unique_ptr<Variant> instanced;
        bool instancedTried = false;

    private:
        friend class GlProgramCache;
        std::weak_ptr<Shader> shader;
        std::uint64_t keywords = 0;
    };

    explicit GlProgramCache(std::filesystem::path contentDir);
    ~GlProgramCache();
    GlProgramCache(const GlProgramCache&) = delete;
    GlProgramCache& operator=(const GlProgramCache&) = delete;

    // The entry for the material's shader and keywords, building its plain variant on first use.
    // Null when the material has no shader.
    Entry* For(const Material& material);
    // The plain variant's program, or null (the lookup particles use).
    GlProgram* Program(const Material& material);
    // The entry's instanced variant, or null when the shader has no instanced form.
    const Variant* Instanced(Entry& entry);

private:
    struct Key {
        const Shader* shader;
        std::uint64_t keywords;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::unique_ptr<Variant> Build(const Shader& shader, std::uint64_t keywords, bool instanced) const;

    std::filesystem::path m_contentDir;
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> m_entries;
    std::uint32_t m_nextId = 1;
};

}  // namespace Engine
