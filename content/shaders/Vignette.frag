// Vignette: _MainTex across the band (u from the screen's edge, 0, to the inner rim, 1) x _Tint, its
// opacity scaled by _Transparency; blending comes from the material.
precision mediump float;

uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Transparency;

in float v_edge;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 c = texture(_MainTex, vec2(clamp(v_edge, 0.0, 1.0), 0.5)) * _Tint;
    fragColor = vec4(c.rgb, c.a * clamp(_Transparency, 0.0, 1.0));
}
