// Lit: Lambert diffuse from one directional light plus a flat ambient term; alpha is the surface's.
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _LightDirection;  // the way the light travels, world space
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;

in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 albedo = _Color * texture(_MainTex, v_uv);
#ifdef VERTEX_COLORS
    albedo *= v_color;
#endif
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -normalize(_LightDirection.xyz)), 0.0);
    vec3 light = _AmbientColor.rgb + _LightColor.rgb * diffuse;
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
