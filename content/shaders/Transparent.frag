// Transparent: colour times texture (times vertex colour with VERTEX_COLORS), alpha blended over
// what is behind it. Meant for materials in the transparent queue with SrcAlpha / OneMinusSrcAlpha.
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;

in vec2 v_uv;
in vec4 v_color;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 c = _Color * texture(_MainTex, v_uv);
#ifdef VERTEX_COLORS
    c *= v_color;
#endif
    fragColor = c;
}
