#include "render/blind_wipe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "pictures.hpp"

namespace {

using platform::Rect;
using platform::Surface;

constexpr std::uint32_t kNew = 0x100000;
constexpr std::uint32_t kOld = 0x200000;

// Every pixel tells which picture and which column it came from.
Surface frame(std::uint32_t tag) {
    return render_test::surface(
        800, 600, [tag](int x, int y) { return tag + static_cast<std::uint32_t>(x) + (y == 599 ? 0x8000u : 0u); });
}

struct Stage {
    Surface screen;
    std::vector<Rect> changed;
    bool back_canvas_held;
};

struct WipeRun {
    Surface back = frame(kNew);
    Surface old_screen = frame(kOld);
    Surface screen = render_test::solid(800, 600, 0xFFFFFF);
    std::vector<Stage> stages;

    WipeRun() {
        // Text written onto the screen after the last frame was composed.
        for (int x = 88; x < 300; ++x) screen.set_pixel(x, 440, 0x123456);
        render::blind_wipe(back, old_screen, screen, [this](std::span<const Rect> changed) {
            stages.push_back({screen, {changed.begin(), changed.end()}, back.canvas_held()});
        });
    }
};

// After pass p, columns 16b .. 16b + 2p + 1 of every band b are new and
// the rest of the band is old; stage 0 is the old frame restored.
TEST(BlindWipe, EachStageOpensEveryBandTwoColumnsFurther) {
    const WipeRun run;
    ASSERT_EQ(run.stages.size(), 9u);
    for (std::size_t stage = 0; stage < run.stages.size(); ++stage) {
        const Surface& shown = run.stages[stage].screen;
        const int open = 2 * static_cast<int>(stage);  // columns open in each band
        for (int x = 0; x < 800; ++x) {
            const std::uint32_t tag = x % 16 < open ? kNew : kOld;
            for (const int y : {0, 300, 440, 599}) {
                const std::uint32_t want = tag + static_cast<std::uint32_t>(x) + (y == 599 ? 0x8000u : 0u);
                ASSERT_EQ(shown.pixel(x, y), want) << "stage " << stage << " at " << x << "," << y;
            }
        }
        EXPECT_FALSE(run.stages[stage].back_canvas_held) << stage;
    }
    EXPECT_EQ(run.stages[0].changed, (std::vector<Rect>{{0, 0, 800, 600}}));
}

// Each pass refreshes its 50 strips and nothing more, and every pixel that
// changed lies in one of them.
TEST(BlindWipe, EachRefreshCoversWhatChangedSinceTheLast) {
    const WipeRun run;
    for (std::size_t stage = 1; stage < run.stages.size(); ++stage) {
        const std::vector<Rect>& changed = run.stages[stage].changed;
        ASSERT_EQ(changed.size(), 50u) << "stage " << stage;
        for (const Rect& strip : changed) {
            EXPECT_EQ(strip.width(), 2) << "stage " << stage;
            EXPECT_EQ(strip.height(), 600) << "stage " << stage;
        }
        for (int y = 0; y < 600; y += 37) {
            for (int x = 0; x < 800; ++x) {
                if (run.stages[stage].screen.pixel(x, y) == run.stages[stage - 1].screen.pixel(x, y)) continue;
                const bool inside =
                    std::any_of(changed.begin(), changed.end(), [&](const Rect& r) { return r.contains(x, y); });
                ASSERT_TRUE(inside) << "stage " << stage << " at " << x << "," << y;
            }
        }
    }
}

TEST(BlindWipe, KeepsTheNewFrameAndGivesEveryCanvasBack) {
    const WipeRun run;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            ASSERT_EQ(run.old_screen.pixel(x, y), run.back.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(run.screen.pixel(x, y), run.back.pixel(x, y)) << x << "," << y;
        }
    EXPECT_EQ(run.back.canvas_acquisitions(), 400);
    EXPECT_EQ(run.old_screen.canvas_acquisitions(), 1);
    EXPECT_FALSE(run.back.canvas_held());
    EXPECT_FALSE(run.old_screen.canvas_held());
}

}  // namespace
