// The plain row loop of the character blend, the one every vector path must
// match byte for byte, and the choice among the paths this processor runs.
#include "render/mask_blend_rows.hpp"

#include "render/mask_blend.hpp"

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
        std::vector<Kernel> k{{"plain", platform::cpu::Level::Scalar, blend_row_plain}};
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
