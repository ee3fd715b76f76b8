// Vignette: the mesh is a frame already in clip space, each corner twice - outer (texture channel 0 at 0)
// on the screen's edge and inner (at 1) pulled in by _Width. The band keeps one thickness in pixels on
// both axes: _Width is a fraction of the shorter side's half, scaled by the aspect (_Ratio, width/height)
// on the longer one. Drawn on the near plane, ignoring the camera.
precision highp float;

uniform float _Width;
uniform float _Ratio;
uniform int _Vertical;

layout(location = 0) in vec3 in_Position;
layout(location = 4) in vec4 in_TexCoord0;

out float v_edge;  // 0 on the screen's edge, 1 on the inner rim

void main() {
    vec2 width = _Vertical == 1 ? vec2(_Width, _Width * _Ratio) : vec2(_Width / max(_Ratio, 1e-4), _Width);
    vec2 p = in_Position.xy * (vec2(1.0) - width * in_TexCoord0.x);
    v_edge = in_TexCoord0.x;
    gl_Position = vec4(p, -1.0, 1.0);
}
