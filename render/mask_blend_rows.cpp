// The plain row loop of the character blend, the one every vector path must
// match byte for byte, and the choice among the paths this processor runs.
#include "render/mask_blend_rows.hpp"

#include "render/mask_blend.hpp"
#include "render/mask_blend_rows_vector.hpp"

namespace render::blend_rows {
namespace {

inline std::uint8_t mix(unsigned d, unsigned s, unsigned w) {
    return static_cast<std::uint8_t>(div255(d * (255 - w) + s * w));
}

}  // namespace

void blend_row_plain(std::uint8_t* __restrict d, const std::uint8_t* __restrict s, const std::uint8_t* __restrict m,
                     int count) {
    for (int x = 0; x < count; ++x) {
        const unsigned w = m[x];
        if (w == 0) continue;
        for (int i = 0; i < 3; ++i) d[4 * x + i] = mix(d[4 * x + i], s[4 * x + i], w);
    }
}

const std::vector<Kernel>& kernels() {
    static const std::vector<Kernel> available = [] {
        using platform::cpu::Level;
        std::vector<Kernel> k{{"plain", Level::Scalar, blend_row_plain}};
        // The portable vector loop: the browser's, where the processor's own
        // paths do not exist; on the desktop it stands below them.
#if defined(__wasm_simd128__)
        k.push_back({"vector128", Level::Scalar, blend_row_vector128});
#else
        if (static_cast<int>(platform::cpu::detected()) >= static_cast<int>(Level::SSE2))
            k.push_back({"vector128", Level::SSE2, blend_row_vector128});
#endif
#if defined(__x86_64__) || defined(__i386__)
        add_x86_kernels(k);
#endif
        return k;
    }();
    return available;
}

RowBlender chosen_kernel() {
    RowBlender best = blend_row_plain;
    for (const Kernel& k : kernels())
        if (platform::cpu::allows(k.needs)) best = k.blend;
    return best;
}

void blend_in_order(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* m, int count) {
    for (int x = 0; x < count; ++x) {
        const unsigned w = m[x];
        if (w == 0) continue;
        std::uint8_t* dp = d + 4 * x;
        const std::uint8_t* sp = s + 4 * x;
        dp[2] = mix(dp[2], sp[2], w);
        dp[1] = mix(dp[1], sp[1], w);
        dp[0] = mix(dp[0], sp[0], w);
    }
}

}  // namespace render::blend_rows
