#pragma once

namespace Engine {

// The shaders every game gets, registered by name (Shader::Find):
//   "Unlit"  _Color x _MainTex (x vertex colour with the VERTEX_COLORS keyword)
//   "Lit"    _Color x _MainTex lit by one directional light plus ambient (see GlRenderer's globals), a
//            highlight from _SpecularDirection, height fog (_FogColor, _FogHeights) and, with the
//            LUT keyword, colour grading through the _ColorGrade_LUT table blended in by _LutIntensity;
//            the scene look's inputs too (custom highlight direction, two-colour fog with the
//            SCREENSPACE_FOG variant)
//   "Transparent"  Unlit for alpha-blended materials in the transparent queue
//   "Stain"  a stain over the surface, hidden where the _AlphaMap mask is low
//   "Ultraviolet"  Lit with a hidden mark (_MarkTex in _MarkColor) and a violet glow shown only within
//            _UltravioletRadius of _UltravioletPos, the lamp that lights it
//   "Vignette"  a frame around the screen from a mesh given in clip space (see VignetteRenderer)
//   "Particles"    particle colour x _Color x _MainTex (SOFT_DISC: a round quad without texture)
// Either becomes a transparent variant through its material's render queue and blend factors.
struct BuiltinShaders {
    static constexpr const char* kUnlit = "Unlit";
    static constexpr const char* kLit = "Lit";
    static constexpr const char* kTransparent = "Transparent";
    static constexpr const char* kStain = "Stain";
    static constexpr const char* kParticles = "Particles";
    static constexpr const char* kVignette = "Vignette";
    static constexpr const char* kUltraviolet = "Ultraviolet";

    static void Register();
};

}  // namespace Engine
