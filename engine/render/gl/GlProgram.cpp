/*
 * Compiles two shader stages, links them with fixed vertex input locations and lists the active
 * uniforms, so that drawing code can set them without asking GL by name. The constructor does all
 * of this, and either leaves a linked program or throws with its GL objects already deleted.
 * Sampler units are assigned once at that point, so afterwards a draw only binds textures to them.
 * SetUniform writes to the program in use, so the caller has to make the right one current first.
 */
#include "engine/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>

#include "engine/render/ShaderProperties.h"

namespace Engine {

namespace {

// The caller owns the returned shader. On failure the log is read before the shader is deleted, as
// the log goes with it.
GLuint CompileStage(GLenum stage, const std::string& source, const std::string& label) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zero character is kept, so log.c_str() is a valid empty string when the
        // driver gives no log.
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("shader '" + label + "': the " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " stage does not compile: " + log.c_str());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& vertexSource, const std::string& fragmentSource, const std::string& label) {
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, label);
    GLuint fragment = 0;
    try {
        fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, label);
    } catch (...) {
        // Nothing else owns the vertex stage yet, and the destructor does not run for a
        // constructor that throws.
        glDeleteShader(vertex);
        throw;
    }
    m_handle = glCreateProgram();
    glAttachShader(m_handle, vertex);
    glAttachShader(m_handle, fragment);
    // Locations take effect only at link time, so these calls must stay ahead of glLinkProgram.
    glBindAttribLocation(m_handle, kPosition, "in_Position");
    glBindAttribLocation(m_handle, kNormal, "in_Normal");
    glBindAttribLocation(m_handle, kTangent, "in_Tangent");
    glBindAttribLocation(m_handle, kColor, "in_Color");
    glBindAttribLocation(m_handle, kTexCoord0, "in_TexCoord0");
    glBindAttribLocation(m_handle, kTexCoord1, "in_TexCoord1");
    glBindAttribLocation(m_handle, kInstanceObjectToWorld, "in_ObjectToWorld");
    glBindAttribLocation(m_handle, kInstanceNormalMatrix, "in_NormalMatrix");
    glLinkProgram(m_handle);
    // The linked program keeps its own executable, so the stages can go whether or not linking
    // succeeded.
    glDetachShader(m_handle, vertex);
    glDetachShader(m_handle, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_handle, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(m_handle, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(m_handle, length, nullptr, log.data());
        // Deleted by hand, because a throwing constructor never reaches the destructor.
        glDeleteProgram(m_handle);
        m_handle = 0;
        throw std::runtime_error("shader '" + label + "' does not link: " + log.c_str());
    }

    GLint count = 0;
    glGetProgramiv(m_handle, GL_ACTIVE_UNIFORMS, &count);
    // glUniform1i below needs this program to be the current one.
    glUseProgram(m_handle);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_handle, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
        Uniform u;
        u.name.assign(name, static_cast<std::size_t>(length));
        // GL reports an array under its first element, so "_Values[0]" is stored as "_Values" and
        // matches a plain property name. The location is still asked for with the full name.
        if (u.name.ends_with("[0]")) u.name.resize(u.name.size() - 3);
        u.location = glGetUniformLocation(m_handle, name);
        u.type = type;
        if (u.location < 0) continue;  // members of uniform blocks
        if (type == GL_SAMPLER_2D) {
            // Units count up over the samplers found: the first gets 0, the second 1.
            u.textureUnit = nextUnit++;
            glUniform1i(u.location, u.textureUnit);
        }
        m_uniforms.push_back(std::move(u));
    }
    glUseProgram(0);
}

// The pointer stays valid as long as the program does, since the list is filled only in the
// constructor.
const GlProgram::Uniform* GlProgram::FindUniform(std::string_view name) const {
    for (const Uniform& u : m_uniforms) {
        if (u.name == name) return &u;
    }
    return nullptr;
}

// An input the linker dropped as unused has location -1 and counts as absent.
bool GlProgram::HasAttribute(const char* name) const { return glGetAttribLocation(m_handle, name) >= 0; }

GlProgram::~GlProgram() {
    if (m_handle) glDeleteProgram(m_handle);
}

bool GlProgram::SetUniform(const Uniform& uniform, const Vector4& value, const ShaderProperties* source) {
    switch (uniform.type) {
        case GL_FLOAT: glUniform1f(uniform.location, value.x); return true;
        case GL_INT:
        case GL_BOOL: glUniform1i(uniform.location, source ? source->GetInt(uniform.name) : 0); return true;
        case GL_FLOAT_VEC2: glUniform2f(uniform.location, value.x, value.y); return true;
        case GL_FLOAT_VEC3: glUniform3f(uniform.location, value.x, value.y, value.z); return true;
        case GL_FLOAT_VEC4: glUniform4f(uniform.location, value.x, value.y, value.z, value.w); return true;
        default: return false;
    }
}

}  // namespace Engine
