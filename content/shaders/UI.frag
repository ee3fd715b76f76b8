// UI: vertex colour times the sprite or glyph atlas; straight alpha for blending.
precision mediump float;

uniform sampler2D _MainTex;

in vec2 v_uv;
in vec4 v_color;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = v_color * texture(_MainTex, v_uv);
}
