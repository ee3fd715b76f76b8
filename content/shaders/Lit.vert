// Lit: world-space normal and position for one directional light, specular and height fog.
precision highp float;

#ifdef INSTANCING
// Runs of one mesh and material are drawn at once, each instance bringing its own matrices.
layout(location = 6) in mat4 in_ObjectToWorld;
layout(location = 10) in mat3 in_NormalMatrix;
#define _ObjectToWorld in_ObjectToWorld
#define _NormalMatrix in_NormalMatrix
#else
uniform mat4 _ObjectToWorld;
uniform mat3 _NormalMatrix;
#endif
uniform mat4 _MatrixVP;

layout(location = 0) in vec3 in_Position;
layout(location = 1) in vec3 in_Normal;
layout(location = 3) in vec4 in_Color;
layout(location = 4) in vec4 in_TexCoord0;

out vec3 v_normal;
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
out float v_screenY;  // 0 at the bottom of the screen, 1 at the top

void main() {
    vec4 world = _ObjectToWorld * vec4(in_Position, 1.0);
    v_normal = _NormalMatrix * in_Normal;
    v_worldPos = world.xyz;
    v_uv = in_TexCoord0.xy;
    v_color = in_Color;
    gl_Position = _MatrixVP * world;
    v_screenY = gl_Position.w != 0.0 ? gl_Position.y / gl_Position.w * 0.5 + 0.5 : 0.5;
}
