#include "engine/render/gl/BuiltinShaders.h"

#include <memory>

#include "engine/render/Shader.h"

namespace Engine {

void BuiltinShaders::Register() {
    Shader::Register(std::make_shared<Shader>(kUnlit, "shaders/Unlit.vert", "shaders/Unlit.frag",
                                              std::vector<std::string>{"VERTEX_COLORS"}));
    Shader::Register(std::make_shared<Shader>(kLit, "shaders/Lit.vert", "shaders/Lit.frag",
                                              std::vector<std::string>{"VERTEX_COLORS"}));
}

}  // namespace Engine
