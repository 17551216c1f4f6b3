#pragma once
// The blend's row loop for 128-bit vectors written once in the compiler's own
// vector types: WebAssembly's SIMD in the browser build (which has none of
// the processor's intrinsics), and any desktop processor, where the kernel
// tests prove it equal to the plain loop. See mask_blend_rows.hpp.
#include <cstdint>

namespace render::blend_rows {

void blend_row_vector128(std::uint8_t* __restrict dst, const std::uint8_t* __restrict src,
                         const std::uint8_t* __restrict weights, int count);

}  // namespace render::blend_rows
