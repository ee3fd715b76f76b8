#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/PlayArea.h"

namespace Engine {

class World;

// What one call of IRenderer::Render did, for tests and the debug overlay.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;          // renderers drawn (the null renderer counts the ones it would draw)
    int instancedDraws = 0;     // GL draws that drew a run of several renderers at once
    int culled = 0;             // renderers on a camera's culling mask left out as outside its view
    std::int64_t triangles = 0;  // sent by the mesh pass, before back faces are dropped
    int meshUploads = 0;        // meshes whose buffers were (re)built
    int textureUploads = 0;     // full or partial texture uploads
    std::int64_t texelsUploaded = 0;
    int uiDrawCalls = 0;  // UI batches drawn (the null renderer draws none)
    int uiQuads = 0;
    // 1 when the UI's quads were ordered, batched and uploaded anew; 0 when the UI looked as it did last
    // frame and its batches and vertex buffer were kept.
    int uiBatchBuilds = 0;

    // The GL calls behind the frame, what a phone's driver charges for whatever the GPU: draw calls
    // as sent (an instanced run is one; meshes, particles, UI batches and layers together) and the
    // state changes sent, each counted as one call. Zero for the null renderer.
    int glDrawCalls = 0;
    int programBinds = 0;    // glUseProgram
    int textureBinds = 0;    // glBindTexture, the white stand-in and uploads included
    int blendChanges = 0;    // blending switched on or off, or its factors set
    int depthChanges = 0;    // depth test switched, depth writes switched, the depth function set
    int uniformUploads = 0;  // glUniform* calls
    int stateChanges() const { return programBinds + textureBinds + blendChanges + depthChanges + uniformUploads; }
};

// Turns the scene graph into a frame. The game never calls GL; the render system calls this once per
// rendered frame with the size of the target it has made current.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual std::string_view name() const = 0;
    // Draws every live camera of `world`, lowest depth first, into the bound target of width x height.
    virtual void Render(World& world, int width, int height) = 0;
    // The same into the play area of a bound target of the area's surface size; the bars around the
    // area are black. A renderer that draws nothing just counts.
    virtual void Render(World& world, const PlayArea& area) { Render(world, area.width, area.height); }
    virtual const RenderStats& lastFrame() const = 0;
    virtual std::uint64_t framesRendered() const = 0;
};

}  // namespace Engine
