#pragma once

namespace Engine {

// The shaders every game gets, registered by name (Shader::Find):
//   "Unlit"  _Color x _MainTex (x vertex colour with the VERTEX_COLORS keyword)
//   "Lit"    _Color x _MainTex lit by one directional light plus ambient (see GlRenderer's globals)
// Either becomes a transparent variant through its material's render queue and blend factors.
struct BuiltinShaders {
    static constexpr const char* kUnlit = "Unlit";
    static constexpr const char* kLit = "Lit";

    static void Register();
};

}  // namespace Engine
