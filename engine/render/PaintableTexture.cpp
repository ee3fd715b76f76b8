#include "engine/render/PaintableTexture.h"

#include <algorithm>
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

// Floor and ceiling of a / b for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

// Narrows [first, last] to the i with low <= start + step * i < high.
void ClipSpan(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int& first, int& last) {
    std::int64_t from, to;
    if (step > 0) {
        from = CeilDiv(low - start, step);
        to = FloorDiv(high - 1 - start, step);
    } else if (step < 0) {
        from = CeilDiv(start - (high - 1), -step);
        to = FloorDiv(start - low, -step);
    } else {
        if (start < low || start >= high) last = first - 1;
        return;
    }
    if (from > first) first = static_cast<int>(std::min<std::int64_t>(from, last + 1));
    if (to < last) last = static_cast<int>(std::max<std::int64_t>(to, first - 1));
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
    // The fixed-point loops need bounded steps; a footprint under a millionth of a pixel paints nothing.
    if (!(footprintW >= 1e-6f)) return;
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
    const double stepXx = static_cast<double>(c * texelsPerPixel);   // d(brush x) / d(pixel x)
    const double stepXy = static_cast<double>(-s * texelsPerPixel);  // d(brush y) / d(pixel x)
    const double stepYx = static_cast<double>(s * texelsPerPixel);   // d(brush x) / d(pixel y)
    const double stepYy = static_cast<double>(c * texelsPerPixel);   // d(brush y) / d(pixel y)
    const bool bilinear = stamp.sampling == BrushSampling::Bilinear;
    // Bilinear samples at texel centres, so positions shift by half a texel.
    const double sampleShift = bilinear ? 0.5 : 0.0;

    // The loops work in fixed point: brush positions in 1/65536 texel, in 64 bits so that stamps far off
    // the mask or with huge steps cannot overflow, bilinear fractions in 1/256, and the weight a pixel
    // moves by in 1/65536 with the strength folded in, so full coverage at full strength is exactly 1.
    // Positions advance by exact integer steps, which lets each row's span over the brush be solved
    // exactly instead of tested per pixel.
    const auto toFixed = [](double value) { return static_cast<std::int64_t>(std::floor(value * 65536.0 + 0.5)); };
    const std::int64_t dXx = toFixed(stepXx), dXy = toFixed(stepXy), dYx = toFixed(stepYx), dYy = toFixed(stepYy);
    // Brush positions a sample may come from: [-1, size) with bilinear (the zero ring fades the edge),
    // [0, size) with nearest.
    const std::int64_t low = bilinear ? -(std::int64_t{1} << 16) : 0;
    const std::int64_t highX = static_cast<std::int64_t>(bw) << 16;
    const std::int64_t highY = static_cast<std::int64_t>(bh) << 16;
    // Per coverage byte at full strength, 2^24 / 255: a byte times this, shifted by 8, is the weight.
    const std::int64_t strengthFixed = toFixed(static_cast<double>(strength) * 256.0 / 255.0);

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
    if (m_rowWeights.size() < static_cast<std::size_t>(W)) m_rowWeights.resize(static_cast<std::size_t>(W));
    // The brush's weights with the strength folded in, once per stamp rather than once per pixel.
    m_scaledBrush.resize(brush.m_padded.size());
    {
        const std::uint8_t* from = brush.m_padded.data();
        int* to = m_scaledBrush.data();
        const int scale = static_cast<int>(strengthFixed);  // at most 65793, so a byte times it fits
        for (std::size_t i = 0, n = m_scaledBrush.size(); i < n; ++i) to[i] = (from[i] * scale + 128) >> 8;
    }

    int changedX0 = W, changedX1 = -1, changedY0 = H, changedY1 = -1;
    std::int64_t paintedDelta = 0;

    const auto run = [&]<bool Bilinear, BrushBlend Blend, bool Single>() {
        // Byte stores may alias anything reached by reference, so the loops work on local copies only.
        const std::int64_t sXx = dXx, sXy = dXy, sYx = dYx, sYy = dYy;
        const int* const cov = m_scaledBrush.data();
        const std::int64_t stride = bw + 2;
        int* const w = m_rowWeights.data();
        const int countedL[4] = {countedWeight[0], countedWeight[1], countedWeight[2], countedWeight[3]};
        const int channelsL[4] = {writeChannels[0], writeChannels[1], writeChannels[2], writeChannels[3]};
        const int channelCountL = Single ? 1 : channelCount;
        const int targetL[4] = {target[0], target[1], target[2], target[3]};
        // The loop counts values at or below the threshold; counting those above it flips the sign.
        const int thresholdL = m_threshold;
        const int sign = m_when == PaintedWhen::Above ? -1 : 1;
        const int span = x1 - x0 + 1;
        // The brush position of pixel (x0, y0)'s centre.
        const double dx0 = static_cast<double>(x0) + 0.5 - static_cast<double>(cx);
        const double dy0 = static_cast<double>(y0) + 0.5 - static_cast<double>(cy);
        std::int64_t rowBx = toFixed(dx0 * stepXx + dy0 * stepYx + static_cast<double>(bw) * 0.5 - sampleShift);
        std::int64_t rowBy = toFixed(dx0 * stepXy + dy0 * stepYy + static_cast<double>(bh) * 0.5 - sampleShift);
        std::int64_t delta = 0;
        for (int y = y0; y <= y1; ++y, rowBx += sYx, rowBy += sYy) {
            int first = 0;
            int last = span - 1;
            ClipSpan(rowBx, sXx, low, highX, first, last);
            ClipSpan(rowBy, sXy, low, highY, first, last);
            if (first > last) continue;

            // Two passes over the row keep each loop within the registers: the weights first, then the
            // blend, the count and the changed span.
            std::int64_t bx = rowBx + sXx * first;
            std::int64_t by = rowBy + sXy * first;
            for (int i = first; i <= last; ++i, bx += sXx, by += sXy) {
                // Arithmetic shifts floor, also for the ring at -1.
                const int* p = cov + ((by >> 16) + 1) * stride + ((bx >> 16) + 1);
                if constexpr (Bilinear) {
                    // Weights are at most 65536 and fractions 8 bits, so every product fits.
                    const int tx = static_cast<int>((bx >> 8) & 255);
                    const int ty = static_cast<int>((by >> 8) & 255);
                    const int bottom = p[0] + (((p[1] - p[0]) * tx) >> 8);
                    const int top = p[stride] + (((p[stride + 1] - p[stride]) * tx) >> 8);
                    w[i] = bottom + (((top - bottom) * ty) >> 8);
                } else {
                    w[i] = p[0];
                }
            }
            // A zero weight leaves every blend's value as it was, so the row's zero ends are skipped.
            while (first <= last && w[first] == 0) ++first;
            while (last >= first && w[last] == 0) --last;

            std::uint8_t* px = reinterpret_cast<std::uint8_t*>(m_texture->row(y)) +
                               static_cast<std::ptrdiff_t>(x0 + first) * 4;
            int rowFirst = span;
            int rowLast = -1;
            int rowDelta[4] = {0, 0, 0, 0};  // per written channel
            // Branch-free on purpose: whether a value changes is data-dependent and mispredicts.
            for (int i = first; i <= last; ++i, px += 4) {
                const int a = w[i];
                int changed = 0;
                for (int k = 0; k < channelCountL; ++k) {
                    const int ch = channelsL[k];
                    const int old = px[ch];
                    int value;
                    if constexpr (Blend == BrushBlend::Lerp) {
                        // A weight of at most 1 keeps the rounded value between old and the target.
                        value = old + (((targetL[ch] - old) * a + 32768) >> 16);
                    } else if constexpr (Blend == BrushBlend::Add) {
                        value = std::min(255, old + ((targetL[ch] * a + 32768) >> 16));
                    } else {
                        value = std::max(0, old - ((targetL[ch] * a + 32768) >> 16));
                    }
                    px[ch] = static_cast<std::uint8_t>(value);
                    changed |= value ^ old;
                    rowDelta[k] += static_cast<int>(value <= thresholdL) - static_cast<int>(old <= thresholdL);
                }
                const bool any = changed != 0;
                rowFirst = any && i < rowFirst ? i : rowFirst;
                rowLast = any ? i : rowLast;
            }
            for (int k = 0; k < channelCountL; ++k) delta += sign * countedL[k] * rowDelta[k];
            if (rowLast >= 0) {
                changedX0 = std::min(changedX0, x0 + rowFirst);
                changedX1 = std::max(changedX1, x0 + rowLast);
                changedY0 = std::min(changedY0, y);
                changedY1 = y;
            }
        }
        paintedDelta += delta;
    };
    const auto runChannels = [&]<bool Bilinear, BrushBlend Blend>() {
        if (channelCount == 1) {
            run.template operator()<Bilinear, Blend, true>();
        } else {
            run.template operator()<Bilinear, Blend, false>();
        }
    };
    const auto runBlend = [&]<bool Bilinear>() {
        switch (stamp.blend) {
            case BrushBlend::Lerp: runChannels.template operator()<Bilinear, BrushBlend::Lerp>(); break;
            case BrushBlend::Add: runChannels.template operator()<Bilinear, BrushBlend::Add>(); break;
            case BrushBlend::Subtract: runChannels.template operator()<Bilinear, BrushBlend::Subtract>(); break;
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
