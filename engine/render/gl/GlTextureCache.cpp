/*
 * Keeps a GL texture object for each Texture2D that gets bound and brings it up to date at that
 * moment. The texture carries a GpuSlot with the GL name and the version last sent, while
 * m_entries records which texture owns that name and when it was last bound. Bind trusts a slot
 * only if both sides agree, which lets EvictUnused delete an object without telling its texture.
 * Bind and EvictUnused must be given the same frame counter.
 */
#include "engine/render/gl/GlTextureCache.h"

#include <epoxy/gl.h>

#include "engine/render/Texture2D.h"
#include "engine/render/gl/IRenderer.h"

namespace Engine {

namespace {
constexpr GLint kMipLevels = 2;
}  // namespace

// The slots inside the textures keep their old names; a name that is missing from a cache's map
// counts as not allocated there.
GlTextureCache::~GlTextureCache() {
    for (auto& [name, entry] : m_entries) glDeleteTextures(1, &name);
    if (m_white) glDeleteTextures(1, &m_white);
}

GlTextureCache::Upload GlTextureCache::Bind(Texture2D& texture, int unit, std::uint64_t frame) {
    GpuSlot& slot = texture.gpu();
    Upload result;
    auto it = slot.allocated ? m_entries.find(slot.handle) : m_entries.end();
    // A slot goes stale when its object was evicted, or when GL has since given the same name to
    // another texture, in which case the owner differs. Either way the texture gets a new object.
    if (it == m_entries.end() || it->second.owner != &texture) {
        GLuint name = 0;
        glGenTextures(1, &name);
        slot.handle = name;
        slot.allocated = true;
        slot.uploadedVersion = 0;
        // With the sizes at zero, the size comparison further down picks the full upload, as the
        // new object has no storage yet for a partial one.
        slot.allocatedWidth = slot.allocatedHeight = 0;
        it = m_entries.insert_or_assign(name, Entry{&texture, frame}).first;
    }
    it->second.lastUsed = frame;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, slot.handle);
    // Filter and wrap are set below this point too, so they reach GL together with a new version.
    if (slot.uploadedVersion == texture.version()) return result;

    const bool mipmapped = texture.filterMode() == FilterMode::Trilinear;
    const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Two reductions (a quarter of the size) at most: further ones would mix what lies apart.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmapped ? kMipLevels : 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const int w = texture.width(), h = texture.height();
    if (slot.allocatedWidth != w || slot.allocatedHeight != h) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, w * h > 0 ? texture.rawData() : nullptr);
        slot.allocatedWidth = w;
        slot.allocatedHeight = h;
        result.happened = true;
        result.texels = static_cast<std::int64_t>(w) * h;
    } else if (texture.isDirty()) {
        // GL finds the rectangle inside the full image by itself: with w 256 and a rectangle at x
        // 10, y 20, it starts reading at texel 20 * 256 + 10 = 5130.
        const PixelRect& r = texture.dirtyRect();
        glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
        glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, texture.rawData());
        // Unpack state belongs to the context, not the texture, so values left here would skew the
        // next upload made elsewhere.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        result.happened = true;
        result.texels = r.area();
    }
    if (mipmapped && result.happened) glGenerateMipmap(GL_TEXTURE_2D);
    texture.ClearDirty();
    slot.uploadedVersion = texture.version();
    return result;
}

int GlTextureCache::BindWhite(int unit) {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    int binds = 1;
    // Kept outside m_entries, so EvictUnused does not touch it.
    if (!m_white) {
        ++binds;
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        const unsigned char white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, m_white);
    return binds;
}

void GlTextureCache::BindOrWhite(Texture2D* texture, int unit, std::uint64_t frame, RenderStats& stats) {
    if (!texture) {
        stats.textureBinds += BindWhite(unit);
        return;
    }
    const Upload upload = Bind(*texture, unit, frame);
    ++stats.textureBinds;
    // Uploads are counted here for real textures; making the white one shows up in the binds
    // alone.
    if (upload.happened) {
        ++stats.textureUploads;
        stats.texelsUploaded += upload.texels;
    }
}

// The owner pointer is not followed, so the texture may already be gone. Last used in frame 100,
// an entry stays at frame 400 (difference 300) and goes at 401. The subtraction is unsigned: a
// frame below lastUsed would wrap to a huge age and evict.
void GlTextureCache::EvictUnused(std::uint64_t frame) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (frame - it->second.lastUsed > kEvictAfterFrames) {
            // Comes before the erase because the name being deleted is the key stored in the map's
            // node.
            glDeleteTextures(1, &it->first);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
