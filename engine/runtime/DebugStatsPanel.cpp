/*
 * Reads the frame history, the world and the render counters afresh on each Draw and prints them
 * into one ImGui window. Nothing is kept between calls, so the numbers are as current as the
 * references passed in. The object count walks each scene's whole hierarchy, so its cost grows
 * with the world while the window is unfolded.
 */
#include "engine/runtime/DebugStatsPanel.h"

#include <imgui.h>

#include <vector>

#include "engine/debug/FrameTimeHistory.h"
#include "engine/render/gl/IRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

// The object counts itself, then adds its children's subtrees: a parent with two leaf children
// gives 1 + 1 + 1 = 3.
std::size_t CountSubtree(const GameObject& object) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < object.childCount(); ++i) count += CountSubtree(object.child(i));
    return count;
}

}  // namespace

std::size_t DebugStatsPanel::CountObjects(const World& world) {
    std::size_t count = 0;
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        const Scene& scene = world.sceneAt(s);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) count += CountSubtree(scene.root(r));
    }
    return count;
}

Rect DebugStatsPanel::Draw(const FrameTimeHistory& frames, const World& world, const RenderStats& render,
                           Vector2 position, Vector2 size) {
    // FirstUseEver makes the given position and size defaults only; once the user has moved or
    // resized the window, ImGui keeps that layout.
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y), ImGuiCond_FirstUseEver);
    // Begin returns false when the window is folded or fully clipped, which skips the contents and
    // the counting. End has to be called either way, so it stays outside the block.
    if (ImGui::Begin("Stats")) {
        const float worst = frames.maximum() * 1000.0f;
        ImGui::Text("%.1f FPS", static_cast<double>(frames.fps()));
        ImGui::Text("%.2f ms average, %.2f ms worst", static_cast<double>(frames.average() * 1000.0f),
                    static_cast<double>(worst));
        // The values are scaled in this local copy, so the history itself stays in seconds.
        std::vector<float> milliseconds = frames.Ordered();
        for (float& s : milliseconds) s *= 1000.0f;
        // A fixed scale up to two 60 Hz frames keeps spikes comparable from one moment to the next.
        const float top = worst > 33.4f ? worst : 33.4f;
        // With a worst frame of 20 ms the graph tops out at 33.4; with 50 ms it stretches to 50.
        // The "##" prefix hides the label while still giving the widget its ID.
        ImGui::PlotLines("##frametimes", milliseconds.data(), static_cast<int>(milliseconds.size()), 0, "frame ms", 0.0f,
                         top, ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetFontSize() * 4.0f));
        ImGui::Text("%zu objects, %zu components", CountObjects(world), world.componentCount());
        ImGui::Text("%zu scenes", world.sceneCount());
        ImGui::Text("cameras %d  draws %d  uploads %d", render.cameras, render.drawCalls,
                    render.meshUploads + render.textureUploads);
        ImGui::Text("GL draws %d  state changes %d", render.glDrawCalls, render.stateChanges());
        ImGui::Text("programs %d  textures %d  blend %d  depth %d  uniforms %d", render.programBinds,
                    render.textureBinds, render.blendChanges, render.depthChanges, render.uniformUploads);
    }
    // Both calls refer to the current window, so they must come before End.
    const ImVec2 pos = ImGui::GetWindowPos();
    const ImVec2 extent = ImGui::GetWindowSize();
    ImGui::End();
    return Rect(pos.x, pos.y, extent.x, extent.y);
}

}  // namespace Engine
