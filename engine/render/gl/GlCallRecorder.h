#pragma once

#include <cstdint>

namespace Engine {

// Stands in for the GL driver while it lives: the entry points a steady frame calls (state, uniforms,
// binds, buffer writes, draws) are swapped for ones that only count the call. What is left of a frame
// then is the renderer's own work (culling, sorting, batching, working out uniform values), the CPU
// time that stays the same on a phone whatever its driver costs; and the counts show what the
// renderer actually sent, to check its own tally (RenderStats) against.
//
// Traps: make it with the context current, after the frames that built the programs, buffers and
// textures. Creation and queries (glGen*, glCreate*, glGetString, glCheckFramebufferStatus, compiles)
// still reach the driver, but an upload made under the recorder never does, so a texture or mesh
// first seen then stays empty once the recorder has gone. glGetIntegerv writes nothing and
// glIsEnabled answers false. The dispatch table it swaps is the process's, so only one recorder may
// live at a time (a second throws std::logic_error). For benchmarks and tests, never the game.
class GlCallRecorder {
public:
    struct Counts {
        std::int64_t draws = 0;  // glDrawElements, glDrawElementsInstanced
        std::int64_t programBinds = 0;
        std::int64_t textureBinds = 0;
        std::int64_t blendChanges = 0;   // glEnable/glDisable(GL_BLEND), glBlendFunc, glBlendFuncSeparate
        std::int64_t depthChanges = 0;   // glEnable/glDisable(GL_DEPTH_TEST), glDepthMask, glDepthFunc
        std::int64_t uniformUploads = 0;  // glUniform*
        std::int64_t other = 0;           // everything else swapped: buffers, vertex arrays, viewport, ...
    };

    GlCallRecorder();
    ~GlCallRecorder();
    GlCallRecorder(const GlCallRecorder&) = delete;
    GlCallRecorder& operator=(const GlCallRecorder&) = delete;

    const Counts& counts() const { return m_counts; }
    void Reset() { m_counts = Counts{}; }

private:
    Counts m_counts;
};

}  // namespace Engine
