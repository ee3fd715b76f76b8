#include "engine/render/PaintableTexture.h"

#include <algorithm>
#include <bit>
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

// Floor of a / b for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// floor(n / divisor) for a numerator that moves by the same amount every row: the quotient and
// remainder are carried along, so a row costs an add and a compare rather than a division.
struct SteppedQuotient {
    std::int64_t quotient, remainder, divisor, quotientStep, remainderStep;

    SteppedQuotient(std::int64_t n, std::int64_t d, std::int64_t rowStep)
        : quotient(FloorDiv(n, d)),
          remainder(n - quotient * d),
          divisor(d),
          quotientStep(FloorDiv(rowStep, d)),
          remainderStep(rowStep - quotientStep * d) {}

    void NextRow() {
        quotient += quotientStep;
        remainder += remainderStep;
        const bool carry = remainder >= divisor;
        quotient += carry;
        remainder -= carry ? divisor : 0;
    }
};

// The pixels i of a row whose brush position start + step * i lies in [low, high) on one axis, where
// start moves by rowStep from row to row. The bounds are solved exactly, once per stamp, and then
// carried from row to row.
struct AxisSpan {
    std::int64_t start, step, rowStep, low, high;
    // Numerators over |step| whose ceiling and floor are the first and last i, when step is not zero.
    SteppedQuotient from, to;

    AxisSpan(std::int64_t start_, std::int64_t step_, std::int64_t rowStep_, std::int64_t low_, std::int64_t high_)
        : start(start_),
          step(step_),
          rowStep(rowStep_),
          low(low_),
          high(high_),
          // ceil(a / d) is floor((a + d - 1) / d).
          from(step > 0   ? SteppedQuotient(low - start + step - 1, step, -rowStep)
               : step < 0 ? SteppedQuotient(start - (high - 1) - step - 1, -step, rowStep)
                          : SteppedQuotient(0, 1, 0)),
          to(step > 0   ? SteppedQuotient(high - 1 - start, step, -rowStep)
             : step < 0 ? SteppedQuotient(start - low, -step, rowStep)
                        : SteppedQuotient(0, 1, 0)) {}

    // Narrows [first, last] to this row's span.
    void Clip(int& first, int& last) const {
        if (step == 0) {
            if (start < low || start >= high) last = first - 1;
            return;
        }
        if (from.quotient > first) first = static_cast<int>(std::min<std::int64_t>(from.quotient, last + 1));
        if (to.quotient < last) last = static_cast<int>(std::max<std::int64_t>(to.quotient, first - 1));
    }

    void NextRow() {
        start += rowStep;
        from.NextRow();
        to.NextRow();
    }
};

// A pixel as one word; stores through it may alias the texture's Color32 bytes.
using PixelWord = std::uint32_t __attribute__((may_alias, aligned(1)));
static_assert(sizeof(Color32) == 4);

// Where channel ch (0 = r .. 3 = a) sits in a PixelWord.
constexpr int ChannelShift(int ch) { return std::endian::native == std::endian::little ? 8 * ch : 24 - 8 * ch; }

// The row kernels get an AVX2 build beside the baseline one where the platform can pick at load time;
// elsewhere (the web build among them) the portable loops stand alone.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define ROW_KERNEL
#endif

// A brush quad's bilinear weight in 1/16384 with the strength folded in, for fractions tx, ty in 1/256.
[[gnu::always_inline]] inline std::int32_t BilinearWeight(std::uint32_t quad, std::int32_t tx, std::int32_t ty,
                                                          std::int32_t strength) {
    const auto p00 = static_cast<std::int32_t>(quad & 255u);
    const auto p10 = static_cast<std::int32_t>((quad >> 8) & 255u);
    const auto p01 = static_cast<std::int32_t>((quad >> 16) & 255u);
    const auto p11 = static_cast<std::int32_t>(quad >> 24);
    // Exact in 1/256 along x; the floor along y keeps the result between the two rows' values.
    const std::int32_t bottom = (p00 << 8) + (p10 - p00) * tx;
    const std::int32_t top = (p01 << 8) + (p11 - p01) * tx;
    const std::int32_t coverage = bottom + (((top - bottom) * ty) >> 8);
    return (coverage * strength + 32768) >> 16;
}

[[gnu::always_inline]] inline std::int32_t NearestWeight(std::uint32_t quad, std::int32_t strength) {
    const auto coverage = static_cast<std::int32_t>((quad & 255u) << 8);
    return (coverage * strength + 32768) >> 16;
}

// The first and last of a row's values that are not zero (first > last when all are).
struct NonZeroSpan {
    int first;
    int last;
};

// Tracks a NonZeroSpan as the reductions the vectoriser accepts: the first index as the largest n - i,
// and both as masks rather than selects, which it would turn back into branches it rejects.
struct NonZeroSpanReduction {
    int fromEnd = 0;
    int last = -1;

    [[gnu::always_inline]] void Add(int i, int n, std::int32_t value) {
        const int nonZero = -static_cast<int>(value != 0);
        fromEnd = std::max(fromEnd, (n - i) & nonZero);
        last = std::max(last, i | ~nonZero);
    }
    NonZeroSpan Result(int n) const { return NonZeroSpan{n - fromEnd, last}; }
};

// The sampling kernels take n pixels from brush position (bx, by), stepping by (sx, sy), write their
// weights and return where the non-zero ones are; the caller has clipped the span so that every
// position lies on the padded grid.
//
// Brushes under 32767 texels a side have every position inside the span, and every quad index, within
// 32 bits: the steps and positions wrap to 32 bits, which leaves those exact, and the loop runs in
// 32-bit lanes.
ROW_KERNEL NonZeroSpan SampleBilinear32(const std::uint32_t* __restrict quads, std::int32_t stride,
                                        std::uint32_t bx, std::uint32_t by, std::uint32_t sx, std::uint32_t sy, int n,
                                        std::int32_t strength, std::int32_t* __restrict weights) {
    NonZeroSpanReduction span;
    for (int i = 0; i < n; ++i, bx += sx, by += sy) {
        // Arithmetic shifts floor, also for the ring at -1.
        const std::int32_t x = (static_cast<std::int32_t>(bx) >> 16) + 1;
        const std::int32_t y = (static_cast<std::int32_t>(by) >> 16) + 1;
        const auto tx = static_cast<std::int32_t>((bx >> 8) & 255u);
        const auto ty = static_cast<std::int32_t>((by >> 8) & 255u);
        weights[i] = BilinearWeight(quads[y * stride + x], tx, ty, strength);
        span.Add(i, n, weights[i]);
    }
    return span.Result(n);
}

ROW_KERNEL NonZeroSpan SampleNearest32(const std::uint32_t* __restrict quads, std::int32_t stride, std::uint32_t bx,
                                       std::uint32_t by, std::uint32_t sx, std::uint32_t sy, int n,
                                       std::int32_t strength, std::int32_t* __restrict weights) {
    NonZeroSpanReduction span;
    for (int i = 0; i < n; ++i, bx += sx, by += sy) {
        const std::int32_t x = (static_cast<std::int32_t>(bx) >> 16) + 1;
        const std::int32_t y = (static_cast<std::int32_t>(by) >> 16) + 1;
        weights[i] = NearestWeight(quads[y * stride + x], strength);
        span.Add(i, n, weights[i]);
    }
    return span.Result(n);
}

// Larger brushes: the same in 64 bits, scalar, with the scratch row holding the quads in between.
NonZeroSpan Sample64(const std::uint32_t* __restrict quads, std::int64_t stride, std::int64_t bx, std::int64_t by,
                     std::int64_t sx, std::int64_t sy, int n, std::int32_t strength, bool bilinear,
                     std::uint32_t* __restrict scratch, std::int32_t* __restrict weights) {
    const auto fx = static_cast<std::uint32_t>(bx);
    const auto fy = static_cast<std::uint32_t>(by);
    for (int i = 0; i < n; ++i, bx += sx, by += sy) scratch[i] = quads[((by >> 16) + 1) * stride + ((bx >> 16) + 1)];
    NonZeroSpanReduction span;
    for (int i = 0; i < n; ++i) {
        // Only the fraction bits matter, and those survive wrapping to 32 bits.
        const std::uint32_t u = static_cast<std::uint32_t>(i);
        const auto tx = static_cast<std::int32_t>(((fx + u * static_cast<std::uint32_t>(sx)) >> 8) & 255u);
        const auto ty = static_cast<std::int32_t>(((fy + u * static_cast<std::uint32_t>(sy)) >> 8) & 255u);
        weights[i] = bilinear ? BilinearWeight(scratch[i], tx, ty, strength) : NearestWeight(scratch[i], strength);
        span.Add(i, n, weights[i]);
    }
    return span.Result(n);
}

// What blending one channel of a row did: the pixels it changed and the change in the number of
// values at or below the threshold.
struct RowChange {
    NonZeroSpan changed;
    int countDelta;
};

// Branch-free on purpose: whether a value changes is data-dependent and would mispredict, and the
// loop vectorises as it stands.
template <BrushBlend Blend>
[[gnu::always_inline]] inline RowChange BlendRow(PixelWord* __restrict px, const std::int32_t* __restrict weights,
                                                 int n, int shift, int target, int threshold) {
    const std::uint32_t keep = ~(255u << shift);
    NonZeroSpanReduction changed;
    int delta = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t pixel = px[i];
        const auto old = static_cast<std::int32_t>((pixel >> shift) & 255u);
        const std::int32_t a = weights[i];
        std::int32_t value;
        if constexpr (Blend == BrushBlend::Lerp) {
            // A weight of at most 1 keeps the rounded value between old and the target.
            value = old + (((target - old) * a + 8192) >> 14);
        } else if constexpr (Blend == BrushBlend::Add) {
            value = std::min(255, old + ((target * a + 8192) >> 14));
        } else {
            value = std::max(0, old - ((target * a + 8192) >> 14));
        }
        px[i] = (pixel & keep) | (static_cast<std::uint32_t>(value) << shift);
        changed.Add(i, n, value ^ old);
        delta += static_cast<int>(value <= threshold) - static_cast<int>(old <= threshold);
    }
    return RowChange{changed.Result(n), delta};
}

using RowBlend = RowChange (*)(PixelWord*, const std::int32_t*, int, int, int, int);
ROW_KERNEL RowChange LerpRow(PixelWord* px, const std::int32_t* weights, int n, int shift, int target, int threshold) {
    return BlendRow<BrushBlend::Lerp>(px, weights, n, shift, target, threshold);
}
ROW_KERNEL RowChange AddRow(PixelWord* px, const std::int32_t* weights, int n, int shift, int target, int threshold) {
    return BlendRow<BrushBlend::Add>(px, weights, n, shift, target, threshold);
}
ROW_KERNEL RowChange SubtractRow(PixelWord* px, const std::int32_t* weights, int n, int shift, int target,
                                 int threshold) {
    return BlendRow<BrushBlend::Subtract>(px, weights, n, shift, target, threshold);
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
    // moves by in 1/16384 with the strength folded in, so full coverage at full strength is exactly 1.
    // Positions advance by exact integer steps, which lets each row's span over the brush be solved
    // exactly instead of tested per pixel.
    const auto toFixed = [](double value) { return static_cast<std::int64_t>(std::floor(value * 65536.0 + 0.5)); };
    const std::int64_t dXx = toFixed(stepXx), dXy = toFixed(stepXy), dYx = toFixed(stepYx), dYy = toFixed(stepYy);
    // Brush positions a sample may come from: [-1, size) with bilinear (the zero ring fades the edge),
    // [0, size) with nearest.
    const std::int64_t low = bilinear ? -(std::int64_t{1} << 16) : 0;
    const std::int64_t highX = static_cast<std::int64_t>(bw) << 16;
    const std::int64_t highY = static_cast<std::int64_t>(bh) << 16;
    // Coverage comes out of sampling in 1/65280 (a byte times 256); times this, shifted by 16, it is the
    // weight. The largest product, 65280 * 16448, fits 31 bits, so every target multiplies it in lanes.
    const auto strengthScale =
        static_cast<std::int32_t>(std::floor(static_cast<double>(strength) * 4194304.0 / 255.0 + 0.5));

    const int target[4] = {stamp.color.r, stamp.color.g, stamp.color.b, stamp.color.a};
    int writeChannels[4];
    int channelCount = 0;
    for (int ch = 0; ch < 4; ++ch) {
        if (stamp.channels & (1u << ch)) writeChannels[channelCount++] = ch;
    }
    const RowBlend blendRow = stamp.blend == BrushBlend::Lerp  ? &LerpRow
                              : stamp.blend == BrushBlend::Add ? &AddRow
                                                               : &SubtractRow;
    if (m_rowWeights.size() < static_cast<std::size_t>(W)) {
        m_rowWeights.resize(static_cast<std::size_t>(W));
        m_rowQuads.resize(static_cast<std::size_t>(W));
    }
    std::int32_t* const weights = m_rowWeights.data();
    std::uint32_t* const rowQuads = m_rowQuads.data();
    const std::uint32_t* const quads = brush.m_quads.data();
    const std::int64_t stride = bw + 2;
    const bool smallBrush = bw < 32767 && bh < 32767;
    // The kernels count values at or below the threshold; counting those above it flips the sign.
    const int sign = m_when == PaintedWhen::Above ? -1 : 1;
    const int span = x1 - x0 + 1;

    int changedX0 = W, changedX1 = -1, changedY0 = H, changedY1 = -1;
    std::int64_t paintedDelta = 0;
    // The brush position of pixel (x0, y0)'s centre.
    const double dx0 = static_cast<double>(x0) + 0.5 - static_cast<double>(cx);
    const double dy0 = static_cast<double>(y0) + 0.5 - static_cast<double>(cy);
    std::int64_t rowBx = toFixed(dx0 * stepXx + dy0 * stepYx + static_cast<double>(bw) * 0.5 - sampleShift);
    std::int64_t rowBy = toFixed(dx0 * stepXy + dy0 * stepYy + static_cast<double>(bh) * 0.5 - sampleShift);
    AxisSpan spanX(rowBx, dXx, dYx, low, highX);
    AxisSpan spanY(rowBy, dXy, dYy, low, highY);
    // A stamp lands anywhere on a mask far larger than the caches, one short stretch per row; asking for
    // the stretches a few rows ahead hides most of the wait for them.
    constexpr int kPrefetchRows = 3;
    const auto prefetchRow = [&](int y) {
        const auto* from = reinterpret_cast<const char*>(m_texture->row(y) + x0);
        const auto* to = reinterpret_cast<const char*>(m_texture->row(y) + x1);
        for (std::ptrdiff_t offset = 0; offset < to - from; offset += 64) __builtin_prefetch(from + offset, 1);
        __builtin_prefetch(to, 1);
    };
    for (int y = y0; y <= std::min(y1, y0 + kPrefetchRows - 1); ++y) prefetchRow(y);
    for (int y = y0; y <= y1; ++y, rowBx += dYx, rowBy += dYy, spanX.NextRow(), spanY.NextRow()) {
        if (y + kPrefetchRows <= y1) prefetchRow(y + kPrefetchRows);
        int first = 0;
        int last = span - 1;
        spanX.Clip(first, last);
        spanY.Clip(first, last);
        if (first > last) continue;

        // Each row goes through plain loops over arrays that the compiler can vectorise: the weights
        // under the pixels first, then per channel the blend, the count and the changed span.
        int n = last - first + 1;
        const std::int64_t bx = rowBx + dXx * first;
        const std::int64_t by = rowBy + dXy * first;
        // Zero weights leave every blend's value as it was, so the row's zero ends are skipped.
        NonZeroSpan nonZero;
        if (!smallBrush) {
            nonZero = Sample64(quads, stride, bx, by, dXx, dXy, n, strengthScale, bilinear, rowQuads, weights);
        } else {
            const auto sample = bilinear ? &SampleBilinear32 : &SampleNearest32;
            nonZero = sample(quads, static_cast<std::int32_t>(stride), static_cast<std::uint32_t>(bx),
                             static_cast<std::uint32_t>(by), static_cast<std::uint32_t>(dXx),
                             static_cast<std::uint32_t>(dXy), n, strengthScale, weights);
        }
        if (nonZero.first > nonZero.last) continue;
        const int lead = nonZero.first;
        n = nonZero.last + 1;

        const int pixel0 = x0 + first + lead;
        PixelWord* const px = reinterpret_cast<PixelWord*>(m_texture->row(y)) + pixel0;
        int rowFirst = n;
        int rowLast = -1;
        for (int k = 0; k < channelCount; ++k) {
            const int ch = writeChannels[k];
            const RowChange change = blendRow(px, weights + lead, n - lead, ChannelShift(ch), target[ch], m_threshold);
            if (ch == m_channel) paintedDelta += sign * change.countDelta;
            rowFirst = std::min(rowFirst, change.changed.first);
            rowLast = std::max(rowLast, change.changed.last);
        }
        if (rowLast >= 0) {
            changedX0 = std::min(changedX0, pixel0 + rowFirst);
            changedX1 = std::max(changedX1, pixel0 + rowLast);
            changedY0 = std::min(changedY0, y);
            changedY1 = y;
        }
    }

    m_painted += paintedDelta;
    if (changedX1 >= changedX0) {
        m_texture->MarkDirty(PixelRect{changedX0, changedY0, changedX1 - changedX0 + 1, changedY1 - changedY0 + 1});
    }
}

}  // namespace Engine
