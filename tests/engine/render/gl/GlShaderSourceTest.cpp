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
        GlShaderSource::Compose("// header\n  #version 300 es\nvoid main() {}", {}, "shaders/Old.vert");
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("shaders/Old.vert"), std::string::npos) << e.what();
    }
}
