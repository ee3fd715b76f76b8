// Lit: Lambert diffuse from one directional light plus a flat ambient term, a Blinn-Phong highlight
// from its own direction (so a scene can place its shine where it looks best, apart from the light),
// height fog, and with LUT a colour-grading lookup table over the result. Alpha is the surface's.
//
// The scene look adds: a custom highlight direction (_UseCustomSpecDir, _SpecDir pointing towards the
// highlight's light), a two-colour fog (_FogBottomColor at the bottom of the screen to _FogTopColor at the
// top) that begins at _FogStart and thickens over _FogLength of its coordinate - the fragment's height on
// screen with SCREENSPACE_FOG, its depth (0 near, 1 far) without - and, with LUT, the _ColorGrade_LUT table
// of _LutColors colours per channel, blended in by _LutIntensity.
//
// Inputs left unset switch their term off: _SpecularColor is black, _FogColor.a and the two fog colours'
// alpha are zero.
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
