#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class ShaderProperties;

// One linked GL program (a shader variant) and its active uniforms. Needs the context it was built in
// to be current for every call, destruction included.
class GlProgram {
public:
    struct Uniform {
        std::string name;
        int location = -1;
        std::uint32_t type = 0;  // GL type enum (GL_FLOAT_VEC4, GL_SAMPLER_2D, ...)
        int textureUnit = -1;    // samplers only
    };

    // Vertex inputs are bound to these locations before linking.
    static constexpr int kPosition = 0;
    static constexpr int kNormal = 1;
    static constexpr int kTangent = 2;
    static constexpr int kColor = 3;
    static constexpr int kTexCoord0 = 4;
    static constexpr int kTexCoord1 = 5;
    // Per-instance inputs of instanced variants: mat4 in_ObjectToWorld takes 6..9, mat3
    // in_NormalMatrix 10..12.
    static constexpr int kInstanceObjectToWorld = 6;
    static constexpr int kInstanceNormalMatrix = 10;

    // Compiles and links; throws std::runtime_error with the compiler's log, naming `label`, on failure.
    GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    std::uint32_t handle() const { return m_handle; }
    const std::vector<Uniform>& uniforms() const { return m_uniforms; }
    // The active uniform of that name, or null.
    const Uniform* FindUniform(std::string_view name) const;
    // Whether the linked program reads the vertex input of that name.
    bool HasAttribute(const char* name) const;
    // Writes a float, vector, int or bool uniform of the current program: ints and bools are read
    // from `source` by the uniform's name (0 without a source), the others take the leading
    // components of `value`. Other types are left alone.
    // Whether a value went up: a uniform of another type is left alone.
    static bool SetUniform(const Uniform& uniform, const Vector4& value, const ShaderProperties* source);

private:
    std::uint32_t m_handle = 0;
    std::vector<Uniform> m_uniforms;
};

}  // namespace Engine
