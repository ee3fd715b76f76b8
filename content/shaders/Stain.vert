// Stain: position through the camera, texture coordinates and vertex colour passed on.
precision highp float;

uniform mat4 _ObjectToWorld;
uniform mat4 _MatrixVP;

layout(location = 0) in vec3 in_Position;
layout(location = 3) in vec4 in_Color;
layout(location = 4) in vec4 in_TexCoord0;

out vec2 v_uv;
out vec4 v_color;

void main() {
    v_uv = in_TexCoord0.xy;
    v_color = in_Color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(in_Position, 1.0));
}
