// Lit: Lambert diffuse from one directional light plus a flat ambient term, a Blinn-Phong highlight
// from its own direction (so a scene can place its shine where it looks best, apart from the light),
// height fog, and with COLOR_GRADING a lookup table over the result. Alpha is the surface's.
//
// Inputs left unset switch their term off: _SpecularColor is black, _FogColor.a is zero.
precision mediump float;

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _LightDirection;     // the way the light travels, world space
uniform vec4 _LightColor;
uniform vec4 _AmbientColor;
uniform vec4 _SpecularDirection;  // the way the highlight's light travels, world space
uniform vec4 _SpecularColor;
uniform float _Shininess;         // Blinn-Phong exponent
uniform vec3 _WorldSpaceCameraPos;
uniform vec4 _FogColor;           // a: the densest fog's opacity
uniform vec4 _FogHeights;         // x: height where the fog is densest, y: height where it has gone

#ifdef COLOR_GRADING
// A strip of N slices, N x N each, side by side: x = blue slice * N + red, y = green.
uniform sampler2D _ColorGradingLUT;

vec3 Grade(vec3 c) {
    float n = float(textureSize(_ColorGradingLUT, 0).y);
    c = clamp(c, 0.0, 1.0);
    float slice = c.b * (n - 1.0);
    float lower = floor(slice);
    float upper = min(lower + 1.0, n - 1.0);
    vec2 inSlice = vec2((c.r * (n - 1.0) + 0.5) / (n * n), (c.g * (n - 1.0) + 0.5) / n);
    vec3 a = texture(_ColorGradingLUT, inSlice + vec2(lower / n, 0.0)).rgb;
    vec3 b = texture(_ColorGradingLUT, inSlice + vec2(upper / n, 0.0)).rgb;
    return mix(a, b, slice - lower);
}
#endif

in vec3 v_normal;
in vec3 v_worldPos;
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
    vec3 color = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * diffuse);

    if (dot(_SpecularColor.rgb, _SpecularColor.rgb) > 0.0 && dot(_SpecularDirection.xyz, _SpecularDirection.xyz) > 0.0) {
        vec3 toEye = normalize(_WorldSpaceCameraPos - v_worldPos);
        vec3 halfway = normalize(toEye - normalize(_SpecularDirection.xyz));
        color += _SpecularColor.rgb * pow(max(dot(n, halfway), 0.0), max(_Shininess, 1.0));
    }

    if (_FogColor.a > 0.0) {
        float span = _FogHeights.y - _FogHeights.x;
        float depth = abs(span) > 1e-4 ? (_FogHeights.y - v_worldPos.y) / span : (v_worldPos.y <= _FogHeights.x ? 1.0 : 0.0);
        color = mix(color, _FogColor.rgb, clamp(depth, 0.0, 1.0) * _FogColor.a);
    }

#ifdef COLOR_GRADING
    color = Grade(color);
#endif
    fragColor = vec4(color, albedo.a);
}
