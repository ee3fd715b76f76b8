#include "engine/render/PaintableTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Engine {

namespace {
void CheckChannel(int channel) {
    if (channel < 0 || channel > 3) {
        throw std::invalid_argument("PaintableTexture: counted channel " + std::to_string(channel) + " is not 0..3");
    }
}

void CheckFinite(const char* what, float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string("PaintableTexture::Stamp: ") + what + " is " + std::to_string(value));
    }
}
}  // namespace

PaintableTexture::PaintableTexture(int width, int height, Color32 fill, int countedChannel, std::uint8_t threshold,
                                   PaintedWhen when)
    : m_texture(std::make_shared<Texture2D>(width, height, fill)),
      m_channel(countedChannel),
      m_threshold(threshold),
      m_when(when) {
    CheckChannel(countedChannel);
    RecountFull();
}

void PaintableTexture::SetCounting(int channel, std::uint8_t threshold, PaintedWhen when) {
    CheckChannel(channel);
    m_channel = channel;
    m_threshold = threshold;
    m_when = when;
    RecountFull();
}

float PaintableTexture::paintedFraction() const {
    const std::int64_t total = pixelCount();
    return total == 0 ? 0.0f : static_cast<float>(static_cast<double>(m_painted) / static_cast<double>(total));
}

std::int64_t PaintableTexture::RecountFull() {
    std::int64_t count = 0;
    const std::uint8_t* bytes = m_texture->rawData() + m_channel;
    const std::size_t n = m_texture->pixels().size();
    for (std::size_t i = 0; i < n; ++i) count += Painted(bytes[i * 4]) ? 1 : 0;
    m_painted = count;
    return count;
}

void PaintableTexture::FillFrom(const Texture2D& source) {
    if (source.width() != width() || source.height() != height()) {
        m_texture->Reinitialize(source.width(), source.height());
    }
    m_texture->SetPixels(source.pixels());
    RecountFull();
}

void PaintableTexture::Fill(Color32 color) {
    m_texture->Fill(color);
    RecountFull();
}

void PaintableTexture::Stamp(const Texture2D& brush, const BrushStamp& stamp, int brushChannel) {
    Stamp(Brush::FromTexture(brush, brushChannel), stamp);
}

void PaintableTexture::Stamp(int brushWidth, int brushHeight, std::span<const std::uint8_t> alpha,
                             const BrushStamp& stamp) {
    Stamp(Brush(brushWidth, brushHeight, alpha), stamp);
}

void PaintableTexture::Stamp(const Brush& brush, const BrushStamp& stamp) {
    CheckFinite("centreUV.x", stamp.centreUV.x);
    CheckFinite("centreUV.y", stamp.centreUV.y);
    CheckFinite("size", stamp.size);
    CheckFinite("rotationDegrees", stamp.rotationDegrees);
    CheckFinite("strength", stamp.strength);
    const int W = width();
    const int H = height();
    const float strength = Mathf::Clamp01(stamp.strength);
    if (brush.empty() || W == 0 || H == 0 || stamp.size <= 0.0f || strength <= 0.0f ||
        (stamp.channels & Channels::All) == 0) {
        return;
    }

    const int bw = brush.width();
    const int bh = brush.height();
    const float footprintW = stamp.sizeInPixels ? stamp.size : stamp.size * static_cast<float>(W);
    const float texelsPerPixel = static_cast<float>(bw) / footprintW;
    const float footprintH = static_cast<float>(bh) / texelsPerPixel;
    const float cx = stamp.centreUV.x * static_cast<float>(W);
    const float cy = stamp.centreUV.y * static_cast<float>(H);
    const float radians = stamp.rotationDegrees * Mathf::Deg2Rad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);

    // Bilinear coverage reaches half a texel past the brush edge; one pixel more absorbs rounding.
    const float pad = 0.5f / texelsPerPixel + 1.0f;
    const float hw = footprintW * 0.5f + pad;
    const float hh = footprintH * 0.5f + pad;
    const float ex = std::abs(c) * hw + std::abs(s) * hh;
    const float ey = std::abs(s) * hw + std::abs(c) * hh;
    const float fx0 = std::max(0.0f, std::floor(cx - ex - 0.5f));
    const float fx1 = std::min(static_cast<float>(W - 1), std::ceil(cx + ex - 0.5f));
    const float fy0 = std::max(0.0f, std::floor(cy - ey - 0.5f));
    const float fy1 = std::min(static_cast<float>(H - 1), std::ceil(cy + ey - 0.5f));
    if (fx0 > fx1 || fy0 > fy1) return;
    const int x0 = static_cast<int>(fx0);
    const int x1 = static_cast<int>(fx1);
    const int y0 = static_cast<int>(fy0);
    const int y1 = static_cast<int>(fy1);

    // Per mask pixel step, the brush position moves by the inverse rotation of one pixel, scaled.
    const float stepXx = c * texelsPerPixel;   // d(brush x) / d(pixel x)
    const float stepXy = -s * texelsPerPixel;  // d(brush y) / d(pixel x)
    const float stepYx = s * texelsPerPixel;   // d(brush x) / d(pixel y)
    const float stepYy = c * texelsPerPixel;   // d(brush y) / d(pixel y)
    const float halfBw = static_cast<float>(bw) * 0.5f;
    const float halfBh = static_cast<float>(bh) * 0.5f;
    const bool bilinear = stamp.sampling == BrushSampling::Bilinear;
    // Bilinear samples at texel centres, so positions shift by half a texel.
    const float sampleShift = bilinear ? 0.5f : 0.0f;
    const float* coverage = brush.m_padded.data();
    const int stride = bw + 2;

    std::array<bool, 256> painted{};
    for (int v = 0; v < 256; ++v) painted[static_cast<std::size_t>(v)] = Painted(static_cast<std::uint8_t>(v));
    const std::uint8_t target[4] = {stamp.color.r, stamp.color.g, stamp.color.b, stamp.color.a};
    int writeChannels[4];
    int countedWeight[4];  // 1 for the counted channel
    int channelCount = 0;
    for (int ch = 0; ch < 4; ++ch) {
        if (stamp.channels & (1u << ch)) {
            countedWeight[channelCount] = ch == m_channel ? 1 : 0;
            writeChannels[channelCount++] = ch;
        }
    }

    int changedX0 = W, changedX1 = -1, changedY0 = H, changedY1 = -1;
    std::int64_t paintedDelta = 0;
    // Brush positions a sample may come from: (-1, size) with bilinear (the zero ring fades the edge),
    // [0, size) with nearest.
    const float lowEdge = bilinear ? -1.0f : 0.0f;
    const float bwF = static_cast<float>(bw);
    const float bhF = static_cast<float>(bh);

    // Narrows [first, last] to the pixels whose brush coordinate start + step * (x - first) may lie in
    // (low, high), with a pixel to spare each side; the loop still tests every pixel exactly.
    const auto narrow = [](float start, float step, float low, float high, int& first, int& last) {
        if (step == 0.0f) {
            if (!(start >= low - 1.0f && start <= high + 1.0f)) last = first - 1;
            return;
        }
        float a = (low - start) / step;
        float b = (high - start) / step;
        if (a > b) std::swap(a, b);
        const float span = static_cast<float>(last - first);
        if (b < -1.0f || a > span + 1.0f) {
            last = first - 1;
            return;
        }
        const int from = first + static_cast<int>(std::max(0.0f, std::floor(a) - 1.0f));
        const int to = first + static_cast<int>(std::min(span, std::ceil(b) + 1.0f));
        first = from;
        last = to;
    };

    const auto run = [&]<bool Bilinear, BrushBlend Blend>() {
        // Byte stores may alias anything reached by reference, so the loop works on local copies only.
        const float sXx = stepXx, sXy = stepXy, bwL = bwF, bhL = bhF, strengthL = strength;
        const float* const cov = coverage;
        const int strideL = stride;
        const int countedL[4] = {countedWeight[0], countedWeight[1], countedWeight[2], countedWeight[3]};
        const int channelsL[4] = {writeChannels[0], writeChannels[1], writeChannels[2], writeChannels[3]};
        const int channelCountL = channelCount;
        const std::array<bool, 256> paintedL = painted;
        const std::uint8_t targetL[4] = {target[0], target[1], target[2], target[3]};
        std::int64_t delta = 0;
        for (int y = y0; y <= y1; ++y) {
            std::uint8_t* rowBytes = reinterpret_cast<std::uint8_t*>(m_texture->row(y));
            const float dy = static_cast<float>(y) + 0.5f - cy;
            const float dx0 = static_cast<float>(x0) + 0.5f - cx;
            const float rowBx = dx0 * stepXx + dy * stepYx + halfBw - sampleShift;
            const float rowBy = dx0 * stepXy + dy * stepYy + halfBh - sampleShift;
            int first = x0;
            int last = x1;
            narrow(rowBx, stepXx, lowEdge, bwF, first, last);
            if (first > last) continue;
            {
                // Narrow by the other brush axis, measured from the new first pixel.
                const float offset = static_cast<float>(first - x0);
                int f = first;
                narrow(rowBy + stepXy * offset, stepXy, lowEdge, bhF, f, last);
                first = f;
            }
            if (first > last) continue;
            const float offset = static_cast<float>(first - x0);
            float bx = rowBx + stepXx * offset;
            float by = rowBy + stepXy * offset;
            int rowFirst = W;
            int rowLast = -1;
            for (int x = first; x <= last; ++x, bx += sXx, by += sXy) {
                float a;
                if constexpr (Bilinear) {
                    if (!(bx > -1.0f && bx < bwL && by > -1.0f && by < bhL)) continue;
                    // bx + 1 > 0 here, so truncation is floor.
                    const int ix = static_cast<int>(bx + 1.0f) - 1;
                    const int iy = static_cast<int>(by + 1.0f) - 1;
                    const float tx = bx - static_cast<float>(ix);
                    const float ty = by - static_cast<float>(iy);
                    const float* p = cov + (iy + 1) * strideL + (ix + 1);
                    const float bottom = p[0] + (p[1] - p[0]) * tx;
                    const float top = p[strideL] + (p[strideL + 1] - p[strideL]) * tx;
                    a = bottom + (top - bottom) * ty;
                } else {
                    if (!(bx >= 0.0f && bx < bwL && by >= 0.0f && by < bhL)) continue;
                    a = cov[(static_cast<int>(by) + 1) * strideL + static_cast<int>(bx) + 1];
                }
                if (a <= 0.0f) continue;
                a *= strengthL;

                std::uint8_t* px = rowBytes + static_cast<std::ptrdiff_t>(x) * 4;
                // Branch-free on purpose: whether a value changes is data-dependent and mispredicts.
                int changed = 0;
                for (int i = 0; i < channelCountL; ++i) {
                    const int ch = channelsL[i];
                    const int old = px[ch];
                    int value;
                    if constexpr (Blend == BrushBlend::Lerp) {
                        // Both ends are in 0..255, so the rounded value is too.
                        value = static_cast<int>(static_cast<float>(old) + static_cast<float>(targetL[ch] - old) * a +
                                                 0.5f);
                    } else if constexpr (Blend == BrushBlend::Add) {
                        value = std::min(255, old + static_cast<int>(static_cast<float>(targetL[ch]) * a + 0.5f));
                    } else {
                        value = std::max(0, old - static_cast<int>(static_cast<float>(targetL[ch]) * a + 0.5f));
                    }
                    px[ch] = static_cast<std::uint8_t>(value);
                    changed |= value ^ old;
                    delta += countedL[i] * (static_cast<int>(paintedL[static_cast<std::size_t>(value)]) -
                                           static_cast<int>(paintedL[static_cast<std::size_t>(old)]));
                }
                const bool any = changed != 0;
                rowFirst = any && x < rowFirst ? x : rowFirst;
                rowLast = any ? x : rowLast;
            }
            if (rowLast >= 0) {
                changedX0 = std::min(changedX0, rowFirst);
                changedX1 = std::max(changedX1, rowLast);
                changedY0 = std::min(changedY0, y);
                changedY1 = y;
            }
        }
        paintedDelta += delta;
    };
    const auto runBlend = [&]<bool Bilinear>() {
        switch (stamp.blend) {
            case BrushBlend::Lerp: run.template operator()<Bilinear, BrushBlend::Lerp>(); break;
            case BrushBlend::Add: run.template operator()<Bilinear, BrushBlend::Add>(); break;
            case BrushBlend::Subtract: run.template operator()<Bilinear, BrushBlend::Subtract>(); break;
        }
    };
    if (bilinear) {
        runBlend.template operator()<true>();
    } else {
        runBlend.template operator()<false>();
    }

    m_painted += paintedDelta;
    if (changedX1 >= changedX0) {
        m_texture->MarkDirty(PixelRect{changedX0, changedY0, changedX1 - changedX0 + 1, changedY1 - changedY0 + 1});
    }
}

}  // namespace Engine
