#include <benchmark/benchmark.h>

#include "engine/render/PaintableTexture.h"

using Engine::Brush;
using Engine::BrushSampling;
using Engine::BrushStamp;
using Engine::Color32;
using Engine::PaintableTexture;

namespace {

// A 64-pixel soft disc stamped into a 1024 x 1024 mask at a new place and angle each time, so every
// iteration writes pixels (Lerp towards zero alpha at 30% strength keeps changing them for a while).
void StampArgs(benchmark::State& state, BrushSampling sampling) {
    PaintableTexture mask(1024, 1024, Color32(0, 0, 0, 255), 3, 10);
    const Brush brush = Brush::Disc(64);
    BrushStamp stamp;
    stamp.size = 64.0f;
    stamp.sizeInPixels = true;
    stamp.strength = 0.3f;
    stamp.channels = Engine::Channels::A;
    stamp.sampling = sampling;
    int i = 0;
    for (auto _ : state) {
        stamp.centreUV = Engine::Vector2(0.1f + 0.8f * static_cast<float>((i * 37) % 101) / 100.0f,
                                         0.1f + 0.8f * static_cast<float>((i * 53) % 97) / 96.0f);
        stamp.rotationDegrees = static_cast<float>((i * 29) % 360);
        mask.Stamp(brush, stamp);
        mask.texture()->ClearDirty();
        benchmark::DoNotOptimize(mask.paintedCount());
        ++i;
    }
}

void BM_Stamp64Bilinear(benchmark::State& state) { StampArgs(state, BrushSampling::Bilinear); }
void BM_Stamp64Nearest(benchmark::State& state) { StampArgs(state, BrushSampling::Nearest); }
BENCHMARK(BM_Stamp64Bilinear);
BENCHMARK(BM_Stamp64Nearest);

// The same stamp handed over as a raw brush texture, converted on every call.
void BM_Stamp64FromTexture(benchmark::State& state) {
    PaintableTexture mask(1024, 1024, Color32(0, 0, 0, 255), 3, 10);
    Engine::Texture2D brush(64, 64, Color32(0, 0, 0, 255));
    BrushStamp stamp;
    stamp.size = 64.0f;
    stamp.sizeInPixels = true;
    stamp.strength = 0.3f;
    int i = 0;
    for (auto _ : state) {
        stamp.centreUV = Engine::Vector2(0.1f + 0.008f * static_cast<float>(i % 100), 0.5f);
        mask.Stamp(brush, stamp);
        mask.texture()->ClearDirty();
        ++i;
    }
}
BENCHMARK(BM_Stamp64FromTexture);

void BM_PaintedCount(benchmark::State& state) {
    PaintableTexture mask(1024, 1024, Color32(0, 0, 0, 255), 3, 10);
    for (auto _ : state) benchmark::DoNotOptimize(mask.paintedCount());
}
BENCHMARK(BM_PaintedCount);

void BM_RecountFull(benchmark::State& state) {
    PaintableTexture mask(1024, 1024, Color32(0, 0, 0, 255), 3, 10);
    for (auto _ : state) benchmark::DoNotOptimize(mask.RecountFull());
}
BENCHMARK(BM_RecountFull)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
