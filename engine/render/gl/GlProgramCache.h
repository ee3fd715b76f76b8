#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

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
//
// A shader's number, vector and matrix inputs that hold zero when nothing sets them (all but the
// ones with a default of their own, see DefaultInput, and those the renderer sets itself) are
// folded: for a material that, with the globals, leaves some of them unset, VariantFor gives a
// variant where they are constants of zero, so the compiler drops whatever terms they would switch
// off instead of every pixel working them out to no effect. Such variants are built on first need,
// per entry and set of unset inputs. Needs the context current whenever it builds, and for its
// destruction.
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
        std::vector<std::string> foldable;  // the plain variant's inputs that default to zero
        // By the mask of unset foldable inputs; [1] for the instanced forms. Null: failed (logged).
        std::unordered_map<std::uint64_t, std::unique_ptr<Variant>> folded[2];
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
    // Which of the entry's foldable inputs `material` and the globals leave unset, one bit each (the
    // entry must be For(material)'s).
    static std::uint64_t UnsetInputs(const Entry& entry, const Material& material);
    // The variant to draw with: the plain or the instanced one, with the inputs in `unset` (from
    // UnsetInputs) folded when there are any. Null only when instanced and the shader has no
    // instanced form.
    const Variant* VariantFor(Entry& entry, std::uint64_t unset, bool instanced);

    // The value an input takes when neither the material nor the globals set it, for the inputs
    // that have one other than zero; false for the rest.
    static bool DefaultInput(std::string_view name, Vector4& value);

private:
    struct Key {
        const Shader* shader;
        std::uint64_t keywords;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    // `zeroed`: inputs made constants of zero. `numericUniforms`, when given, receives the numeric
    // uniforms the stages declare.
    std::unique_ptr<Variant> Build(const Shader& shader, std::uint64_t keywords, bool instanced,
                                   const std::set<std::string, std::less<>>& zeroed,
                                   std::vector<std::string>* numericUniforms = nullptr) const;

    std::filesystem::path m_contentDir;
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> m_entries;
    std::uint32_t m_nextId = 1;
};

}  // namespace Engine
