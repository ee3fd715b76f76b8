/*
 * Finds or builds the GL program a material needs, keyed by shader address and keyword mask. For
 * returns the entry and builds its plain variant; UnsetInputs then tells which of that entry's
 * foldable inputs have no value, and VariantFor takes that mask to pick or build the variant to
 * draw with. All building goes through Build, which throws on failure, and its callers log the
 * error and store the null result so that it is not tried again on every draw.
 */
#include "engine/render/gl/GlProgramCache.h"

#include <algorithm>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/assets/ContentFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/gl/GlShaderSource.h"

namespace Engine {

namespace {

// A mask has one bit per declared keyword.
constexpr std::size_t kMaxKeywords = 64;

// Bit i stands for the shader's i-th declared keyword. If it declares A, B and C, with A enabled
// by the material and C globally, the mask is 5. The loop bound keeps the shift below 64; a shader
// with more keywords is rejected in Build.
std::uint64_t EnabledKeywords(const Shader& shader, const Material& material) {
    std::uint64_t mask = 0;
    const auto& keywords = shader.keywords();
    for (std::size_t i = 0; i < keywords.size() && i < kMaxKeywords; ++i) {
        if (material.IsKeywordEnabled(keywords[i]) || Shader::IsKeywordEnabled(keywords[i])) mask |= 1ull << i;
    }
    return mask;
}

// Set by the renderer from the camera and the object, never from a material.
bool SetByRenderer(std::string_view name) {
    return name == "_ObjectToWorld" || name == "_MatrixVP" || name == "_NormalMatrix" || name == "_WorldSpaceCameraPos";
}

}  // namespace

// Also serves as a filter: For leaves the names listed here out of the foldable inputs, since
// folding them to zero would replace these defaults. When it returns false, value is left
// untouched.
bool GlProgramCache::DefaultInput(std::string_view name, Vector4& value) {
    if (name == Material::kColor) {
        value = Vector4(1.0f);
    } else if (name == "_LightDirection") {
        value = Vector4(-0.3f, -0.8f, 0.5f, 0.0f);
    } else if (name == "_LightColor") {
        value = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    } else if (name == "_AmbientColor") {
        value = Vector4(0.25f, 0.25f, 0.25f, 1.0f);
    } else {
        return false;
    }
    return true;
}

std::size_t GlProgramCache::KeyHash::operator()(const Key& k) const {
    // The keyword hash is multiplied before the XOR so that small masks do not merely flip a few
    // low bits of the pointer hash.
    return std::hash<const void*>()(k.shader) ^ (std::hash<std::uint64_t>()(k.keywords) * 0x9e3779b97f4a7c15ull);
}

GlProgramCache::GlProgramCache(std::filesystem::path contentDir) : m_contentDir(std::move(contentDir)) {}

GlProgramCache::~GlProgramCache() = default;

GlProgramCache::Entry* GlProgramCache::For(const Material& material) {
    const std::shared_ptr<Shader>& shader = material.shader();
    if (!shader) return nullptr;
    const Key key{shader.get(), EnabledKeywords(*shader, material)};
    auto it = m_entries.find(key);
    // An address can be reused after a shader is destroyed, so a matching key is not enough. The
    // weak pointer shows whether the entry still belongs to a living shader.
    if (it != m_entries.end() && !it->second->shader.expired()) return it->second.get();

    auto entry = std::make_unique<Entry>();
    entry->id = m_nextId++;
    entry->shader = shader;
    entry->keywords = key.keywords;
    // If the build throws, plain stays null but the entry is stored all the same, so later calls
    // find it and do not compile or log again.
    try {
        std::vector<std::string> numeric;
        entry->plain = Build(*shader, key.keywords, false, {}, &numeric);
        Vector4 unused;
        for (std::string& name : numeric) {
            // UnsetInputs has one bit per foldable input. Inputs past the 64th stay ordinary
            // uniforms, which costs the optimisation but not correctness.
            if (entry->foldable.size() == kMaxKeywords) break;
            // A uniform that is not active in this keyword set is skipped too, since folding it
            // would make extra variants that differ in nothing.
            if (SetByRenderer(name) || DefaultInput(name, unused) || !entry->plain->program->FindUniform(name)) continue;
            // A uniform declared in both stages is listed twice in numeric but must own a single
            // bit.
            if (std::find(entry->foldable.begin(), entry->foldable.end(), name) == entry->foldable.end()) {
                entry->foldable.push_back(std::move(name));
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Renderer: ") + e.what());
    }
    Entry* result = entry.get();
    // Replacing an expired entry destroys its variants and their programs, so pointers taken from
    // the old entry become invalid here. The new entry also has a new id.
    m_entries.insert_or_assign(key, std::move(entry));
    return result;
}

// Gives the unfolded program, so the caller has to set every input itself, including those nobody
// supplied.
GlProgram* GlProgramCache::Program(const Material& material) {
    Entry* entry = For(material);
    return entry && entry->plain ? entry->plain->program.get() : nullptr;
}

const GlProgramCache::Variant* GlProgramCache::Instanced(Entry& entry) {
    if (!entry.instancedTried) {
        // Marked before the attempt, so a shader without an instanced form or with a failing one
        // is built only once.
        entry.instancedTried = true;
        const std::shared_ptr<Shader> shader = entry.shader.lock();
        if (shader && entry.plain) {
            try {
                auto variant = Build(*shader, entry.keywords, true, {});
                // Only a vertex stage that took its matrices per instance is an instanced form; one
                // that ignored the define still reads the uniforms, which a run would not set.
                const GlProgram& program = *variant->program;
                if (program.HasAttribute("in_ObjectToWorld") && !program.FindUniform("_ObjectToWorld") &&
                    !program.FindUniform("_NormalMatrix")) {
                    entry.instanced = std::move(variant);
                }
            } catch (const std::exception& e) {
                Log::Error(std::string("Renderer: instanced form: ") + e.what());
            }
        }
    }
    return entry.instanced.get();
}

std::uint64_t GlProgramCache::UnsetInputs(const Entry& entry, const Material& material) {
    const ShaderProperties& props = material.properties();
    const ShaderProperties& globals = Shader::globals().properties();
    std::uint64_t unset = 0;
    for (std::size_t i = 0; i < entry.foldable.size(); ++i) {
        // Bit i refers to foldable[i], whose order is fixed once For has built the entry. With
        // three foldable inputs and only the second one set, the mask is 5.
        if (!props.Has(entry.foldable[i]) && !globals.Has(entry.foldable[i])) unset |= 1ull << i;
    }
    return unset;
}

const GlProgramCache::Variant* GlProgramCache::VariantFor(Entry& entry, std::uint64_t unset, bool instanced) {
    const Variant* unfolded = instanced ? Instanced(entry) : entry.plain.get();
    // With nothing unset there is nothing to fold, and without an unfolded form there is nothing
    // to fall back on.
    if (!unfolded || unset == 0) return unfolded;
    // The same mask needs different programs for plain and instanced drawing, hence one map for
    // each.
    auto& folded = entry.folded[instanced ? 1 : 0];
    auto it = folded.find(unset);
    if (it == folded.end()) {
        std::unique_ptr<Variant> variant;
        const std::shared_ptr<Shader> shader = entry.shader.lock();
        if (shader) {
            std::set<std::string, std::less<>> zeroed;
            for (std::size_t i = 0; i < entry.foldable.size(); ++i) {
                // This reverses the mask from UnsetInputs: 5 selects foldable[0] and foldable[2].
                if (unset & (1ull << i)) zeroed.insert(entry.foldable[i]);
            }
            try {
                variant = Build(*shader, entry.keywords, instanced, zeroed);
            } catch (const std::exception& e) {
                Log::Error(std::string("Renderer: with unset inputs as constants: ") + e.what());
            }
        }
        // A null is stored as well when the build failed, so the failure is logged once per mask
        // and later draws use the unfolded variant straight away.
        it = folded.emplace(unset, std::move(variant)).first;
    }
    return it->second ? it->second.get() : unfolded;
}

std::unique_ptr<GlProgramCache::Variant> GlProgramCache::Build(const Shader& shader, std::uint64_t keywords,
                                                              bool instanced,
                                                              const std::set<std::string, std::less<>>& zeroed,
                                                              std::vector<std::string>* numericUniforms) const {
    // Checked before the loop below, where shifting a 64-bit value by 64 or more would be
    // undefined.
    if (shader.keywords().size() > kMaxKeywords) {
        throw std::runtime_error("shader '" + shader.name() + "' declares " + std::to_string(shader.keywords().size()) +
                                 " keywords; at most " + std::to_string(kMaxKeywords) + " are supported");
    }
    std::set<std::string, std::less<>> defines;
    for (std::size_t i = 0; i < shader.keywords().size(); ++i) {
        if (keywords & (1ull << i)) defines.insert(shader.keywords()[i]);
    }
    if (instanced) defines.insert(kInstancingKeyword);

    std::string vertexText, fragmentText, error;
    if (!ContentFiles::ReadText(m_contentDir / shader.vertexPath(), vertexText, error)) {
        throw std::runtime_error("shader '" + shader.name() + "': cannot read '" + shader.vertexPath() + "': " + error);
    }
    if (!ContentFiles::ReadText(m_contentDir / shader.fragmentPath(), fragmentText, error)) {
        throw std::runtime_error("shader '" + shader.name() + "': cannot read '" + shader.fragmentPath() + "': " + error);
    }
    // Names are gathered from the text as read, before ZeroUniforms rewrites it and before the
    // defines are applied. They can therefore include uniforms this variant does not use, which
    // For sorts out.
    if (numericUniforms) {
        *numericUniforms = GlShaderSource::NumericUniforms(vertexText);
        for (std::string& name : GlShaderSource::NumericUniforms(fragmentText)) numericUniforms->push_back(std::move(name));
    }
    if (!zeroed.empty()) {
        vertexText = GlShaderSource::ZeroUniforms(vertexText, zeroed);
        fragmentText = GlShaderSource::ZeroUniforms(fragmentText, zeroed);
    }
    auto variant = std::make_unique<Variant>();
    variant->program =
        std::make_unique<GlProgram>(GlShaderSource::Compose(vertexText, defines, shader.vertexPath()),
                                    GlShaderSource::Compose(fragmentText, defines, shader.fragmentPath()), shader.name());
    // The inputs point into the program's own uniform list. Variant owns that program through a
    // unique_ptr, so the pointers stay valid when the variant changes hands. Locations not found
    // here remain -1, which glUniform calls silently ignore.
    for (const GlProgram::Uniform& u : variant->program->uniforms()) {
        if (u.name == "_ObjectToWorld") {
            variant->objectToWorld = u.location;
        } else if (u.name == "_MatrixVP") {
            variant->matrixVP = u.location;
        } else if (u.name == "_NormalMatrix") {
            variant->normalMatrix = u.location;
        } else if (u.name == "_WorldSpaceCameraPos") {
            variant->cameraPosition = u.location;
        } else {
            variant->inputs.push_back(&u);
        }
    }
    return variant;
}

}  // namespace Engine
