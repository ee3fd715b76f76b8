#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Brush.h"
#include "engine/render/Texture2D.h"

namespace Engine {

enum class BrushBlend {
    Lerp,      // each written channel moves towards colour by coverage * strength
    Add,       // adds colour * coverage * strength, saturating at 255
    Subtract,  // subtracts colour * coverage * strength, saturating at 0
};

enum class BrushSampling {
    Nearest,   // the brush texel under each mask pixel centre
    Bilinear,  // the four brush texels around it, weighted; fades to zero past the brush edge
};

// Which pixels count as "painted": the counted channel at or below the threshold, or above it.
enum class PaintedWhen { AtOrBelow, Above };

// Channel bits for BrushStamp::channels.
namespace Channels {
inline constexpr std::uint8_t R = 1;
inline constexpr std::uint8_t G = 2;
inline constexpr std::uint8_t B = 4;
inline constexpr std::uint8_t A = 8;
inline constexpr std::uint8_t All = 15;
}  // namespace Channels

// One application of a brush.
//   centreUV: where the brush centre lands, in the mask's texture coordinates (0,0 bottom-left,
//     1,1 top-right); it may lie outside, and the part of the brush over the mask is still applied.
//   size: the brush's width, as a fraction of the mask's width, or in mask pixels with sizeInPixels;
//     its height follows the brush's own aspect, in pixels, so a round brush stays round on a
//     non-square mask.
//   rotationDegrees: counter-clockwise as seen with v pointing up.
struct BrushStamp {
    Vector2 centreUV{0.5f, 0.5f};
    float size = 0.1f;
    bool sizeInPixels = false;
    float rotationDegrees = 0.0f;
    Color32 color{0, 0, 0, 0};
    std::uint8_t channels = Channels::All;
    float strength = 1.0f;
    BrushBlend blend = BrushBlend::Lerp;
    BrushSampling sampling = BrushSampling::Bilinear;
};

// An RGBA8 mask painted with brush stamps on the CPU (a dirt layer being wiped, a surface being
// painted). It keeps the number of "painted" pixels - one channel compared with a threshold - up to
// date as it writes, so paintedCount() and paintedFraction() cost nothing; RecountFull() is the slow
// reference. Writes grow the texture's dirty rectangle over the pixels that actually changed, so the
// GPU copy is re-uploaded over that rectangle only.
//
// The pixels live in a shared Texture2D so a material can bind it; write them through this class
// only (a direct write through texture() leaves the count stale until RecountFull()).
class PaintableTexture {
public:
    // Throws std::invalid_argument for a channel outside 0..3 or a negative size.
    PaintableTexture(int width, int height, Color32 fill, int countedChannel = 3, std::uint8_t threshold = 0,
                     PaintedWhen when = PaintedWhen::AtOrBelow);

    int width() const { return m_texture->width(); }
    int height() const { return m_texture->height(); }
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    Color32 GetPixel(int x, int y) const { return m_texture->GetPixel(x, y); }

    void Stamp(const Brush& brush, const BrushStamp& stamp);
    // The brush's alpha channel (or `brushChannel`) is its coverage.
    void Stamp(const Texture2D& brush, const BrushStamp& stamp, int brushChannel = 3);
    // width * height coverage bytes, rows bottom to top.
    void Stamp(int brushWidth, int brushHeight, std::span<const std::uint8_t> alpha, const BrushStamp& stamp);

    // Copies every pixel of source (taking its size) and recounts; all of it becomes dirty.
    void FillFrom(const Texture2D& source);
    void Fill(Color32 color);

    // Changes what counts as painted and recounts.
    void SetCounting(int channel, std::uint8_t threshold, PaintedWhen when);
    int countedChannel() const { return m_channel; }
    std::uint8_t threshold() const { return m_threshold; }
    PaintedWhen paintedWhen() const { return m_when; }

    std::int64_t paintedCount() const { return m_painted; }
    std::int64_t pixelCount() const { return static_cast<std::int64_t>(width()) * height(); }
    // 0 for an empty mask.
    float paintedFraction() const;
    // Counts every pixel again, stores and returns the result.
    std::int64_t RecountFull();

private:
    bool Painted(std::uint8_t value) const {
        return m_when == PaintedWhen::AtOrBelow ? value <= m_threshold : value > m_threshold;
    }

    std::shared_ptr<Texture2D> m_texture;
    int m_channel;
    std::uint8_t m_threshold;
    PaintedWhen m_when;
    std::int64_t m_painted = 0;
    // Stamp's scratch: the brush scaled by the stamp's strength, and one row of weights.
    std::vector<int> m_scaledBrush;
    std::vector<int> m_rowWeights;
};

}  // namespace Engine
