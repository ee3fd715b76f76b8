// Stain: a surface (_Color x _MainTex) under a stain (_StainColor x _StainTex) that shows only where
// the mask (_AlphaMap's alpha, typically a PaintableTexture being wiped) is high: wiping the mask
// down reveals the surface exactly where the brush went. Opaque: the surface texture's alpha is not
// coverage but where the mask starts dirty (the mask is seeded from the main texture), so it stays out
// of the output.
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _StainColor;
uniform sampler2D _StainTex;
uniform sampler2D _AlphaMap;

in vec2 v_uv;
in vec4 v_color;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 surface = _Color * texture(_MainTex, v_uv);
    vec4 stain = _StainColor * texture(_StainTex, v_uv);
    float amount = clamp(stain.a * texture(_AlphaMap, v_uv).a, 0.0, 1.0);
    fragColor = vec4(mix(surface.rgb, stain.rgb, amount), 1.0);
}
