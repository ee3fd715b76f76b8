// Transparent: position through the camera, texture coordinates and vertex colour passed on.
precision highp float;

#ifdef INSTANCING
// Runs of one mesh and material are drawn at once, each instance bringing its own matrices.
layout(location = 6) in mat4 in_ObjectToWorld;
#define _ObjectToWorld in_ObjectToWorld
#else
uniform mat4 _ObjectToWorld;
#endif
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
