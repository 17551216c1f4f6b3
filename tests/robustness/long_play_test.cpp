// Ten thousand seeded random events on the demo data: clicks anywhere in the
// window, moves, place menu choices and a full-screen switch every few
// hundred events. Nothing may be reported, the state must stay inside its
// bounds after every event, and resident memory must not grow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "platform/window/keys.hpp"
#include "tests/support/game_fixture.hpp"

using namespace testing_support;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAsan = true;
#else
constexpr bool kUnderAsan = false;
#endif
#else
constexpr bool kUnderAsan = false;
#endif

constexpr int kEvents = 10000;
constexpr int kPerMeasure = 1000;

long resident_kib() {
    long pages_total = 0, pages_resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    const int got = std::fscanf(f, "%ld %ld", &pages_total, &pages_resident);
    std::fclose(f);
    return got == 2 ? pages_resident * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}

// What is wrong with the state, or "" when it is inside its bounds.
std::string state_fault() {
    std::ostringstream out;
    if (progress().StageNo != 1) out << "StageNo " << progress().StageNo << "; ";
    if (progress().BashoNo < 1 || progress().BashoNo > 6) out << "BashoNo " << progress().BashoNo << "; ";
    if (progress().PlayState < TPlayState::psArrive || progress().PlayState > TPlayState::psCommand)
        out << "PlayState " << static_cast<int>(progress().PlayState) << "; ";
    for (int b = 1; b <= kPlacesPerStage; ++b) {
        const TPlaceProgress& p = place_progress(b);
        for (int cursor : {p.ArriveNo, p.LookNo, p.TalkNo})
            if (cursor < 0 || cursor > kStepsPerScript) out << "place " << b << " cursor " << cursor << "; ";
    }
    return out.str();
}

// One random event, played; returns what it was, for the failure message.
std::string play_one(Game& g, std::mt19937& rng, int index) {
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::ostringstream what;
    if (index % 373 == 372) {
        // The switch tears the display down; its entry comes 300 ms later.
        g.key(platform::keys::kF4);
        g.wait(300);
        what << "key F4, wait 300";
        return what.str();
    }
    const int kind = pick(0, 99);
    if (kind < 40) {
        const int x = pick(0, 799), y = pick(0, 599);
        g.click(x, y);
        what << "click " << x << " " << y;
    } else if (kind < 65) {
        const int x = pick(0, 799), y = pick(0, 599);
        g.move(x, y);
        what << "move " << x << " " << y;
    } else if (kind < 85) {
        // The command areas: a random click finds them too seldom to get far.
        const int area = pick(0, 2);
        const int x = (area == 0 ? 88 : area == 1 ? 336 : 576) + pick(0, 149), y = 512 + pick(0, 59);
        g.click(x, y);
        what << "click " << x << " " << y << " (command)";
    } else if (kind < 95) {
        const int place = pick(1, 4);
        g.move_command();
        g.move(600, 192 + 24 + 32 * (place - 1) + 10);
        g.choose_place(place);
        what << "move command, choose place " << place;
    } else {
        const int ms = pick(0, 400);
        g.wait(ms);
        what << "wait " << ms;
    }
    return what.str();
}

// After the after-quiz event only Esc and F4 act: the stage is over.
bool stage_over() {
    return progress().BashoNo == 6 && progress().PlayState == TPlayState::psCommand && !progress().CmdVisible;
}

}  // namespace

TEST(LongPlay, TenThousandRandomEventsStayInBoundsWithoutErrorsOrGrowth) {
    const std::string demo = std::string(QUORVALE_BINARY_DIR) + "/data/";
    auto g = std::make_unique<Game>(demo);
    g->start();
    ASSERT_TRUE(g->errors().empty()) << g->errors().front();

    std::mt19937 rng(20240611);
    long after_first = 0;
    int f4_count = 0, games = 1;
    bool place_seen[8] = {}, state_seen[5] = {};
    for (int i = 0; i < kEvents; ++i) {
        const std::string what = play_one(*g, rng, i);
        if (what.starts_with("key F4")) ++f4_count;
        ASSERT_TRUE(g->errors().empty()) << "game " << games << ", event " << i << " (" << what
                                         << "): " << g->errors().front();
        const std::string fault = state_fault();
        ASSERT_EQ(fault, "") << "game " << games << ", event " << i << " (" << what << ")";
        place_seen[progress().BashoNo] = state_seen[static_cast<int>(progress().PlayState)] = true;
        if (stage_over()) {
            // The player starts the program again: the game is made anew.
            g.reset();
            g = std::make_unique<Game>(demo);
            g->start();
            ++games;
        }
        if (i + 1 == kPerMeasure) after_first = resident_kib();
    }
    const long after_last = resident_kib();
    EXPECT_GT(f4_count, 20);
    // The walk went through the game, to its end and again, not round one frame.
    EXPECT_GE(games, 3);
    for (int b : {1, 2, 3, 5, 6}) EXPECT_TRUE(place_seen[b]) << "place " << b;
    for (int s = static_cast<int>(TPlayState::psArrive); s <= static_cast<int>(TPlayState::psCommand); ++s)
        EXPECT_TRUE(state_seen[s]) << "PlayState " << s;
    RecordProperty("games", games);
    RecordProperty("resident_kib_after_first_1000", std::to_string(after_first));
    RecordProperty("resident_kib_after_last_1000", std::to_string(after_last));
    std::printf("%d games played; resident memory: %ld KiB after the first %d events, %ld KiB after all %d\n", games,
                after_first, kPerMeasure, after_last, kEvents);
    if (kUnderAsan) return;  // LeakSanitizer covers leaks there; its allocator keeps freed memory.
    // A little slack for the allocator's own bookkeeping; a leak of one
    // picture per step would pass it within a few dozen steps.
    EXPECT_LE(after_last, after_first + 4096);
}
