// Particles: particle colour x _Color x _MainTex (white when none is set); SOFT_DISC rounds an
// untextured quad into a disc with a soft rim. Blending comes from the material: SrcAlpha /
// OneMinusSrcAlpha for smoke and dust, SrcAlpha / One for glows.
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec2 v_uv;
in vec4 v_color;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 c = v_color * _Color * texture(_MainTex, v_uv);
#ifdef SOFT_DISC
    float r = length(v_uv - vec2(0.5)) * 2.0;
    c.a *= clamp((1.0 - r) * 4.0, 0.0, 1.0);
#endif
    fragColor = c;
}
