// The character blend against a plain copy of the destination's bytes: the
// copy is the floor that any per-pixel pass over the picture pays. The blend
// is measured on the path the game chooses, then on every path this
// processor runs (".../plain", ".../avx2", ...), in one run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/cpu.hpp"
#include "platform/pictures/bitmap.hpp"
#include "render/mask_blend.hpp"
#include "render/mask_blend_rows.hpp"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 540;

platform::Bitmap filled(int w, int h, platform::PixelFormat format, unsigned seed) {
    platform::Bitmap b(w, h, format);
    std::uint32_t state = seed;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = b.scanline(y);
        for (int i = 0; i < b.row_bytes(); ++i) {
            state = state * 1664525u + 1013904223u;
            row[i] = static_cast<std::uint8_t>(state >> 24);
        }
    }
    return b;
}

// Every weight between 1 and 255, so that no pixel takes a shortcut.
platform::Bitmap soft_mask(int w, int h) {
    platform::Bitmap m(w, h, platform::PixelFormat::Indexed8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) m.scanline(y)[x] = static_cast<std::uint8_t>(1 + (x + 3 * y) % 255);
    return m;
}

void blend_soft_mask(benchmark::State& state) {
    const platform::Bitmap background = filled(kWidth, kHeight, platform::PixelFormat::Xrgb32, 1);
    platform::Bitmap character = filled(kWidth, kHeight, platform::PixelFormat::Xrgb32, 2);
    const platform::Bitmap mask = soft_mask(kWidth, kHeight);
    platform::Bitmap dest = background;
    for (auto _ : state) {
        // A fresh background each time, as the game reloads it, restored
        // outside the timed part.
        state.PauseTiming();
        dest = background;
        state.ResumeTiming();
        render::mask_blend(dest, {0, 0}, character, mask);
        benchmark::DoNotOptimize(dest.scanline(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_MaskBlend_800x540_SoftMask(benchmark::State& state) { blend_soft_mask(state); }
BENCHMARK(BM_MaskBlend_800x540_SoftMask)->Unit(benchmark::kMicrosecond);

// The same on one path, whatever QUORVALE_CPU says: the level is put back
// afterwards, so that the other benchmarks keep the game's choice.
const bool every_path_registered = [] {
    for (const render::blend_rows::Kernel& kernel : render::blend_rows::kernels()) {
        const std::string name = std::string("BM_MaskBlend_800x540_SoftMask/") + kernel.name;
        benchmark::RegisterBenchmark(name.c_str(), [needs = kernel.needs](benchmark::State& state) {
            const platform::cpu::Level before = platform::cpu::level();
            platform::cpu::force(needs);
            blend_soft_mask(state);
            platform::cpu::force(before);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

void BM_Memcpy_800x540_Xrgb32(benchmark::State& state) {
    const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * 4;
    std::vector<std::uint8_t> from(bytes, 0x5A), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_Memcpy_800x540_Xrgb32)->Unit(benchmark::kMicrosecond);

}  // namespace
