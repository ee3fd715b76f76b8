// Ultraviolet: Lit (same light, highlight, fog and grading) for a banknote bundle with a hidden mark. Within
// _UltravioletRadius (world units, measured across the table: X and Z) of _UltravioletPos the surface takes
// the lamp's violet glow (_GlowColor), and where _MarkTex's alpha is up the mark shows in _MarkColor - a
// bundle without a mark has _MarkColor.a at 0. The glow fades out over the outer third of the radius, so
// the lit patch follows the bundle as it passes under the lamp. Outside it the bundle is plainly Lit.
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
uniform int _UseCustomSpecDir;
uniform vec4 _SpecDir;
uniform vec4 _FogTopColor;
uniform vec4 _FogBottomColor;
uniform float _FogStart;
uniform float _FogLength;
uniform sampler2D _MarkTex;
uniform vec4 _MarkColor;
uniform vec4 _GlowColor;
uniform vec4 _UltravioletPos;
uniform float _UltravioletRadius;

#ifdef LUT
uniform sampler2D _ColorGrade_LUT;
uniform int _LutColors;
uniform float _LutIntensity;

// A strip of N slices, N x N each, side by side: x = blue slice * N + red, y = green. N is _LutColors, or
// the strip's height when that is not set.
vec3 GradeLut(vec3 c) {
    float n = _LutColors > 1 ? float(_LutColors) : float(textureSize(_ColorGrade_LUT, 0).y);
    c = clamp(c, 0.0, 1.0);
    float slice = c.b * (n - 1.0);
    float lower = floor(slice);
    float upper = min(lower + 1.0, n - 1.0);
    vec2 inSlice = vec2((c.r * (n - 1.0) + 0.5) / (n * n), (c.g * (n - 1.0) + 0.5) / n);
    vec3 a = texture(_ColorGrade_LUT, inSlice + vec2(lower / n, 0.0)).rgb;
    vec3 b = texture(_ColorGrade_LUT, inSlice + vec2(upper / n, 0.0)).rgb;
    return mix(c, mix(a, b, slice - lower), clamp(_LutIntensity, 0.0, 1.0));
}
#endif

in vec3 v_normal;
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
in float v_screenY;

layout(location = 0) out vec4 fragColor;

void main() {
    vec4 albedo = _Color * texture(_MainTex, v_uv);
#ifdef VERTEX_COLORS
    albedo *= v_color;
#endif
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, -normalize(_LightDirection.xyz)), 0.0);
    vec3 color = albedo.rgb * (_AmbientColor.rgb + _LightColor.rgb * diffuse);

    vec3 specTravel = _UseCustomSpecDir == 1 ? -_SpecDir.xyz : _SpecularDirection.xyz;
    if (dot(_SpecularColor.rgb, _SpecularColor.rgb) > 0.0 && dot(specTravel, specTravel) > 0.0) {
        vec3 toEye = normalize(_WorldSpaceCameraPos - v_worldPos);
        vec3 halfway = normalize(toEye - normalize(specTravel));
        color += _SpecularColor.rgb * pow(max(dot(n, halfway), 0.0), max(_Shininess, 1.0));
    }

    float radius = max(_UltravioletRadius, 1e-3);
    float lamp = 1.0 - smoothstep(radius * 0.66, radius, distance(v_worldPos.xz, _UltravioletPos.xz));
    color = mix(color, color * _GlowColor.rgb + _GlowColor.rgb * 0.2, lamp * _GlowColor.a);
    float mark = texture(_MarkTex, v_uv).a * _MarkColor.a * lamp;
    color = mix(color, _MarkColor.rgb, mark);

    if (_FogColor.a > 0.0) {
        float span = _FogHeights.y - _FogHeights.x;
        float depth = abs(span) > 1e-4 ? (_FogHeights.y - v_worldPos.y) / span : (v_worldPos.y <= _FogHeights.x ? 1.0 : 0.0);
        color = mix(color, _FogColor.rgb, clamp(depth, 0.0, 1.0) * _FogColor.a);
    }

    if (_FogTopColor.a > 0.0 || _FogBottomColor.a > 0.0) {
#ifdef SCREENSPACE_FOG
        float fogCoord = clamp(v_screenY, 0.0, 1.0);
#else
        float fogCoord = gl_FragCoord.z;
#endif
        vec4 fog = mix(_FogBottomColor, _FogTopColor, clamp(v_screenY, 0.0, 1.0));
        float amount = clamp((fogCoord - _FogStart) / max(_FogLength, 1e-4), 0.0, 1.0);
        color = mix(color, fog.rgb, amount * fog.a);
    }

#ifdef LUT
    color = GradeLut(color);
#endif
    fragColor = vec4(color, albedo.a);
}
