/*
 * Creates the built-in shaders, each from a name constant, a vertex file, a fragment file and, for
 * some, a list of keywords, and hands them to Shader::Register. It keeps no state, so calling it
 * again makes new Shader objects under the same constants.
 */
#include "engine/render/gl/BuiltinShaders.h"

#include <memory>

#include "engine/render/Shader.h"

namespace Engine {

void BuiltinShaders::Register() {
    Shader::Register(std::make_shared<Shader>(kUnlit, "shaders/Unlit.vert", "shaders/Unlit.frag",
                                              std::vector<std::string>{"VERTEX_COLORS"}));
    Shader::Register(std::make_shared<Shader>(kLit, "shaders/Lit.vert", "shaders/Lit.frag",
                                              std::vector<std::string>{"VERTEX_COLORS", "LUT", "SCREENSPACE_FOG"}));
    Shader::Register(std::make_shared<Shader>(kTransparent, "shaders/Transparent.vert", "shaders/Transparent.frag",
                                              std::vector<std::string>{"VERTEX_COLORS"}));
    Shader::Register(std::make_shared<Shader>(kStain, "shaders/Stain.vert", "shaders/Stain.frag"));
    // Uses the vertex file of kLit and the same keywords, so a change to what Lit.vert passes on
    // has to suit both fragment files.
    Shader::Register(std::make_shared<Shader>(kUltraviolet, "shaders/Lit.vert", "shaders/Ultraviolet.frag",
                                              std::vector<std::string>{"VERTEX_COLORS", "LUT", "SCREENSPACE_FOG"}));
    Shader::Register(std::make_shared<Shader>(kVignette, "shaders/Vignette.vert", "shaders/Vignette.frag"));
    Shader::Register(std::make_shared<Shader>(kParticles, "shaders/Particles.vert", "shaders/Particles.frag",
                                              std::vector<std::string>{"SOFT_DISC"}));
}

}  // namespace Engine
