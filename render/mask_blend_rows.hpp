#pragma once
// The inner loops of the character blend: one row of pixels at a time, over
// rows the caller has already clipped. Callers must do clipping.
#include <cstdint>
#include <vector>

#include "platform/cpu.hpp"

namespace render::blend_rows {

// Blends `count` Xrgb32 pixels of `src` into `dst`, weight i being byte i of
// `weights`. The three pointers must not overlap.
using RowBlender = void (*)(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src,
                            const std::uint8_t* __restrict weights, int count);

struct Kernel {
    const char* name;
    platform::cpu::Level needs;  // the lowest level that runs it
    RowBlender blend;
};

// Every kernel this processor can run, the plain one first and the fastest
// last. They all give the same bytes.
const std::vector<Kernel>& kernels();
// Each file of vector paths adds, slowest first, those this processor runs;
// kernels() calls the ones built for the target.
void add_x86_kernels(std::vector<Kernel>& kernels);
// Pixel by pixel: the rule itself, and the vector paths' tails.
void blend_row_plain(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src,
                     const std::uint8_t* __restrict weights, int count);
// The fastest kernel that the chosen level (platform::cpu::level()) allows.
RowBlender chosen_kernel();

// Pixel by pixel, red then green then blue, each byte read just before it is
// written: for rows that may share memory, where the order of reads and
// writes decides the result.
void blend_in_order(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* weights, int count);

}  // namespace render::blend_rows
