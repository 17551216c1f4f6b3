// Rolling back against a fake game: the rules of going back and on through
// the steps played, without a window or a form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comfort/rollback.hpp"

namespace {

// Plays a step again as the game does: it announces the step (which the
// rollback must not keep as a new one) and puts its line up.
class FakeStory : public game::Story {
public:
    comfort::Rollback* rollback = nullptr;
    comfort::Backlog* backlog = nullptr;
    std::vector<int> played_again;  // the places of the moments played again

    const TProgress& progress() const override { return progress_; }
    bool finished() const override { return false; }
    void restore(const TProgress&) override {}
    void new_game() override {}
    void hold_start() override {}
    void release_start() override {}
    void play_again(const game::Moment& m) override {
        played_again.push_back(m.place);
        rollback->step_playing(m);
        backlog->add(line(m.place));
    }
    const TStep* shown_step() const override { return nullptr; }
    game::StepPlace shown_step_place() const override { return {}; }
    const platform::DataFolder& data_folder() const override { return folder_; }

    static platform::Sjis line(int n) { return platform::Sjis("line " + std::to_string(n)); }

private:
    TProgress progress_;
    platform::DataFolder folder_;
};

struct Played {
    FakeStory game;
    comfort::Backlog backlog;
    comfort::Rollback rollback{game, backlog};

    Played() {
        game.rollback = &rollback;
        game.backlog = &backlog;
    }
    // The player plays step n: the game announces it, then puts its line up.
    void step(int n) {
        game::Moment m;
        m.place = n;
        rollback.step_playing(m);
        backlog.add(FakeStory::line(n));
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const platform::Sjis& l : backlog.lines()) out.push_back(l.bytes());
        return out;
    }
};

TEST(Rollback, GoesBackAndOnWithTheBacklogCutToEachStep) {
    Played p;
    for (int n = 1; n <= 3; ++n) p.step(n);
    ASSERT_TRUE(p.rollback.back());
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"line 1", "line 2"}));
    ASSERT_TRUE(p.rollback.back());
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"line 1"}));
    EXPECT_FALSE(p.rollback.back());  // the first step has none before it
    ASSERT_TRUE(p.rollback.forward());
    ASSERT_TRUE(p.rollback.forward());
    EXPECT_FALSE(p.rollback.forward());
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"line 1", "line 2", "line 3"}));
    EXPECT_EQ(p.game.played_again, (std::vector<int>{2, 1, 2, 3}));
    // The steps played again were not kept as new ones.
    EXPECT_EQ(p.rollback.history().steps_back(), 2u);
    EXPECT_FALSE(p.rollback.replaying());
}

TEST(Rollback, ANewStepAfterGoingBackDropsTheOnesAfter) {
    Played p;
    for (int n = 1; n <= 3; ++n) p.step(n);
    ASSERT_TRUE(p.rollback.back());
    ASSERT_TRUE(p.rollback.back());
    p.step(7);
    EXPECT_FALSE(p.rollback.forward());
    ASSERT_TRUE(p.rollback.back());
    EXPECT_EQ(p.game.played_again.back(), 1);
    EXPECT_EQ(p.lines(), (std::vector<std::string>{"line 1"}));
}

TEST(Rollback, KeepsTheLastHundredStepsBack) {
    Played p;
    for (int n = 1; n <= 150; ++n) p.step(n);
    EXPECT_EQ(p.rollback.history().steps_back(), comfort::History::kSteps);
    while (p.rollback.back()) {
    }
    EXPECT_EQ(p.game.played_again.back(), 50);
}

TEST(Rollback, AGameThatFailsToPlayAStepLeavesNoReplayBehind) {
    struct Failing : FakeStory {
        void play_again(const game::Moment&) override { throw platform::Error("cannot"); }
    };
    Failing game;
    comfort::Backlog backlog;
    comfort::Rollback rollback{game, backlog};
    for (int n = 1; n <= 2; ++n) {
        game::Moment m;
        m.place = n;
        rollback.step_playing(m);
    }
    EXPECT_THROW(rollback.back(), platform::Error);
    EXPECT_FALSE(rollback.replaying());
}

}  // namespace
