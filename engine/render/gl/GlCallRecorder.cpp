/*
 * Puts counting functions in place of a list of epoxy's GL function pointers while a recorder
 * lives, and puts the old pointers back when it is destroyed. A swapped function gets a Stub of
 * its own, which keeps the saved pointer in a static member and has its Kind fixed at compile
 * time. A GL call made meanwhile lands in Stub::Call, passes to Count and ends in the counts that
 * g_active points to, without reaching the driver. The constructor sets g_active before the swap,
 * and the destructor restores the pointers before clearing it.
 */
#include "engine/render/gl/GlCallRecorder.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <type_traits>

namespace Engine {

namespace {

// The counts of the recorder alive now: the stand-in entry points are plain functions and have no
// other way to reach it.
GlCallRecorder::Counts* g_active = nullptr;

enum class Kind { Draw, Program, Texture, Blend, Depth, Uniform, Capability, Other };

// Only Kind::Capability reads the second argument: glEnable(GL_DEPTH_TEST) adds to depthChanges,
// glEnable(GL_CULL_FACE) to other. With no recorder active the call is dropped.
void Count(Kind kind, GLenum capability = 0) {
    if (!g_active) return;
    GlCallRecorder::Counts& c = *g_active;
    switch (kind) {
        case Kind::Draw: ++c.draws; break;
        case Kind::Program: ++c.programBinds; break;
        case Kind::Texture: ++c.textureBinds; break;
        case Kind::Blend: ++c.blendChanges; break;
        case Kind::Depth: ++c.depthChanges; break;
        case Kind::Uniform: ++c.uniformUploads; break;
        case Kind::Capability:
            if (capability == GL_BLEND) {
                ++c.blendChanges;
            } else if (capability == GL_DEPTH_TEST) {
                ++c.depthChanges;
            } else {
                ++c.other;
            }
            break;
        case Kind::Other: ++c.other; break;
    }
}

// One swapped entry point: `Slot` is epoxy's pointer for the function, which calls go through.
template <auto* Slot, Kind K, class F = std::remove_pointer_t<decltype(Slot)>>
struct Stub;

// Matching on the pointer type recovers the return and argument types, so Call has a signature
// that can be stored in the slot.
template <auto* Slot, Kind K, class R, class... A>
struct Stub<Slot, K, R (*)(A...)> {
    static inline R (*saved)(A...) = nullptr;

    static R Call(A... args) {
        if constexpr (K == Kind::Capability) {
            GLenum capability = 0;  // glEnable and glDisable take the capability alone
            ((capability = static_cast<GLenum>(args)), ...);
            Count(K, capability);
        } else {
            ((void)args, ...);
            Count(K);
        }
        // A stub with a return type answers with its zero value, which is GL_FALSE for
        // glIsEnabled.
        if constexpr (!std::is_void_v<R>) return R{};
    }
    static void Install() {
        saved = *Slot;
        *Slot = &Call;
    }
    static void Restore() { *Slot = saved; }
};

template <class... Stubs>
struct StubList {
    // A slot must stand in the list once: a second entry would save a stub as the original, and
    // Restore would leave that stub in the table.
    static void Install() { (Stubs::Install(), ...); }
    static void Restore() { (Stubs::Restore(), ...); }
};

using Swapped = StubList<
    Stub<&epoxy_glDrawElements, Kind::Draw>, Stub<&epoxy_glDrawElementsInstanced, Kind::Draw>,
    Stub<&epoxy_glUseProgram, Kind::Program>, Stub<&epoxy_glBindTexture, Kind::Texture>,
    Stub<&epoxy_glEnable, Kind::Capability>, Stub<&epoxy_glDisable, Kind::Capability>,
    Stub<&epoxy_glBlendFunc, Kind::Blend>, Stub<&epoxy_glBlendFuncSeparate, Kind::Blend>,
    Stub<&epoxy_glDepthMask, Kind::Depth>, Stub<&epoxy_glDepthFunc, Kind::Depth>,
    Stub<&epoxy_glUniform1f, Kind::Uniform>, Stub<&epoxy_glUniform1i, Kind::Uniform>,
    Stub<&epoxy_glUniform2f, Kind::Uniform>, Stub<&epoxy_glUniform3f, Kind::Uniform>,
    Stub<&epoxy_glUniform4f, Kind::Uniform>, Stub<&epoxy_glUniform3fv, Kind::Uniform>,
    Stub<&epoxy_glUniformMatrix3fv, Kind::Uniform>, Stub<&epoxy_glUniformMatrix4fv, Kind::Uniform>,
    Stub<&epoxy_glActiveTexture, Kind::Other>, Stub<&epoxy_glCullFace, Kind::Other>,
    Stub<&epoxy_glFrontFace, Kind::Other>, Stub<&epoxy_glViewport, Kind::Other>, Stub<&epoxy_glScissor, Kind::Other>,
    Stub<&epoxy_glClear, Kind::Other>, Stub<&epoxy_glClearColor, Kind::Other>,
    Stub<&epoxy_glBindVertexArray, Kind::Other>, Stub<&epoxy_glBindBuffer, Kind::Other>,
    Stub<&epoxy_glBufferData, Kind::Other>, Stub<&epoxy_glBufferSubData, Kind::Other>,
    Stub<&epoxy_glVertexAttrib4f, Kind::Other>, Stub<&epoxy_glVertexAttribPointer, Kind::Other>,
    Stub<&epoxy_glEnableVertexAttribArray, Kind::Other>, Stub<&epoxy_glDisableVertexAttribArray, Kind::Other>,
    Stub<&epoxy_glVertexAttribDivisor, Kind::Other>, Stub<&epoxy_glFlush, Kind::Other>,
    Stub<&epoxy_glBindFramebuffer, Kind::Other>, Stub<&epoxy_glGetIntegerv, Kind::Other>,
    Stub<&epoxy_glIsEnabled, Kind::Other>, Stub<&epoxy_glTexImage2D, Kind::Other>,
    Stub<&epoxy_glTexSubImage2D, Kind::Other>, Stub<&epoxy_glTexParameteri, Kind::Other>,
    Stub<&epoxy_glPixelStorei, Kind::Other>, Stub<&epoxy_glGenerateMipmap, Kind::Other>>;

}  // namespace

GlCallRecorder::GlCallRecorder() {
    // Thrown before anything is changed, so the first recorder keeps counting. The destructor does
    // not run for an object whose constructor threw, so the swapped pointers stay in place too.
    if (g_active) throw std::logic_error("GlCallRecorder: another recorder is still standing in for the GL driver");
    // What is saved may still be epoxy's resolver for an entry point not called yet; put back, it
    // resolves on the next call as it would have.
    g_active = &m_counts;
    Swapped::Install();
}

GlCallRecorder::~GlCallRecorder() {
    Swapped::Restore();
    g_active = nullptr;
}

}  // namespace Engine
