/*
 * Checks, on plain strings and without a GL context, how shader text is assembled for a variant
 * and how unset uniforms are folded into zero constants.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/gl/GlShaderSource.h"

using Engine::GlShaderSource;

TEST(GlShaderSource, PrependsTheVersionAndOneDefinePerKeyword) {
    const std::string text = GlShaderSource::Compose("void main() {}\n", {"FOG", "ALPHA_MASK"}, "A.frag");
    EXPECT_EQ(text, "#version 330 core\n#define ALPHA_MASK 1\n#define FOG 1\n#line 1\nvoid main() {}\n");
}

TEST(GlShaderSource, AFileWithItsOwnVersionLineIsRejectedByName) {
    try {
        // The directive sits indented below a comment, so looking only at the start of the text
        // would miss it.
        GlShaderSource::Compose("// header\n  #version 300 es\nvoid main() {}", {}, "shaders/Old.vert");
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("shaders/Old.vert"), std::string::npos) << e.what();
    }
}

TEST(GlShaderSource, NumericUniformsDeclaredOneToALineCanBeTurnedIntoZeroConstants) {
    const std::string text =
        "uniform vec4 _Tint;   // a comment\n"
        "uniform highp float _Strength;\n"
        "uniform sampler2D _MainTex;\n"
        "uniform vec4 _Pair, _Other;\n"
        "uniform float _Weights[4];\n"
        "uniform int _Mode ;\n"
        "  uniform mat3 _Basis;\n"
        "vec4 uniformish;\n"
        "void main() {}";
    // Samplers, arrays and comma lists are left out; a precision qualifier or a space before the
    // semicolon does not matter.
    EXPECT_EQ(GlShaderSource::NumericUniforms(text), (std::vector<std::string>{"_Tint", "_Strength", "_Mode", "_Basis"}));

    // _MainTex and _Pair are requested yet stay uniforms, while each folded declaration still
    // takes one line, keeping line numbers unchanged.
    const std::string folded = GlShaderSource::ZeroUniforms(text, {"_Tint", "_Mode", "_Basis", "_MainTex", "_Pair"});
    EXPECT_EQ(folded,
              "const vec4 _Tint = vec4(0);\n"
              "uniform highp float _Strength;\n"
              "uniform sampler2D _MainTex;\n"
              "uniform vec4 _Pair, _Other;\n"
              "uniform float _Weights[4];\n"
              "const int _Mode = int(0);\n"
              "const mat3 _Basis = mat3(0);\n"
              "vec4 uniformish;\n"
              "void main() {}");
    EXPECT_EQ(GlShaderSource::ZeroUniforms(text, {}), text);
}
