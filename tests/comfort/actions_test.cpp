// The table of actions: the keys the game takes, what the help says, and
// which key does what.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "comfort/actions.hpp"
#include "platform/window/browser_keys.hpp"
#include "platform/window/keys.hpp"

namespace {

namespace keys = platform::keys;
using comfort::Action;

// Builds a key press with or without Alt; the event's other fields keep their defaults.
platform::InputEvent key(int code, bool alt = false) {
    platform::InputEvent e;
    e.kind = platform::InputKind::Key;
    e.key = code;
    e.alt = alt;
    return e;
}

TEST(Actions, EachRowIsOneActionWithANameAndNoPadButtonYet) {
    std::set<Action> seen;
    for (const comfort::ActionRow& row : comfort::actions()) {
        // insert reports false for an action already seen, so two rows for the same action fail
        // here.
        EXPECT_TRUE(seen.insert(row.action).second) << row.name;
        EXPECT_FALSE(std::string(row.name).empty());
        EXPECT_FALSE(row.keys.empty()) << row.name;
        EXPECT_EQ(std::string(row.pad), "") << row.name;
        // Compares addresses, not contents: row_of must hand back the very row of the table, and
        // actions() must give the same table at each call instead of a copy.
        EXPECT_EQ(&comfort::row_of(row.action), &row);
    }
}

TEST(Actions, ThePageLeavesTheGameItsKeysEachOnceInOrder) {
    std::vector<int> codes;
    for (const comfort::GameKey& k : comfort::keys_for_the_game()) codes.push_back(k.key);
    // The order matters for the next check too: adjacent_find only sees neighbours, so it proves
    // there are no duplicates at all only in a sorted list.
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
    // The keys a browser would otherwise take for itself.
    for (int code : {keys::kF1, keys::kF4, keys::kF6, keys::kF9, keys::kF11, keys::kSpace, keys::kPageUp,
                     keys::kPageDown, keys::kLeft, keys::kUp, keys::kRight, keys::kDown, keys::kEnter, keys::kEscape,
                     keys::kBackspace, keys::kControl})
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;
    // F5 stays with the browser, where it reloads the page.
    EXPECT_EQ(std::find(codes.begin(), codes.end(), keys::kF5), codes.end());
}

// Enter alone goes on, with Alt it is the full screen: the page passes it
// either way; Esc only without.
TEST(Actions, ThePageIsToldWhetherAltCounts) {
    // This vector has the name of the namespace alias, but in keys::kEnter the name before :: is
    // looked up among namespaces and types only, so both can be used here.
    const std::vector<comfort::GameKey> keys = comfort::keys_for_the_game();
    auto alt_of = [&](int code) {
        auto k = std::find_if(keys.begin(), keys.end(), [&](const comfort::GameKey& g) { return g.key == code; });
        // A key that is not in the list comes out as Without, which fails the checks below without
        // reading past the end.
        return k == keys.end() ? comfort::GameKey::Alt::Without : k->alt;
    };
    EXPECT_EQ(alt_of(keys::kEnter), comfort::GameKey::Alt::Either);
    EXPECT_EQ(alt_of(keys::kF11), comfort::GameKey::Alt::Either);
}

// Each name the module tells the page is one the browser gives for that very
// key: what the page leaves to the game is what the game then gets.
TEST(BrowserKeys, EveryKeyOfTheGameHasNamesThatComeBackToIt) {
    for (const comfort::GameKey& k : comfort::keys_for_the_game()) {
        const std::vector<std::string> names = keys::browser_names(k.key);
        ASSERT_FALSE(names.empty()) << k.key;
        // A browser describes a key by two names, the character it gives and its place on the
        // keyboard. The list doesn't say which kind a name is, so each is tried in both positions
        // and one must lead back to the key.
        for (const std::string& name : names)
            EXPECT_TRUE(keys::from_browser(name, "") == k.key || keys::from_browser("", name) == k.key)
                << name << " for " << k.key;
    }
    // Space goes by the character it gives, a letter by its place on the keyboard; a code that
    // stands for no key has no names.
    EXPECT_EQ(keys::browser_names(keys::kSpace), std::vector<std::string>{" "});
    EXPECT_EQ(keys::browser_names('V'), std::vector<std::string>{"KeyV"});
    EXPECT_TRUE(keys::browser_names(0).empty());
}

TEST(Actions, AltTellsEnterFromTheFullScreen) {
    struct Case {
        platform::InputEvent e;
        Action action;
        bool is;
    };
    // Enter changes its action with Alt, while F11 is the full screen even with Alt held. The
    // numpad counts like the digits: 2 is Talk, the second of 1 / 2 / 3 in the help.
    const Case cases[] = {
        {key(keys::kEnter), Action::Advance, true},          {key(keys::kEnter, true), Action::Advance, false},
        {key(keys::kEnter, true), Action::FullScreen, true}, {key(keys::kEnter), Action::FullScreen, false},
        {key(keys::kF11, true), Action::FullScreen, true},   {key(keys::kF6), Action::QuickSave, true},
        {key(keys::kF6), Action::QuickLoad, false},          {key(keys::kNumpad0 + 2), Action::Talk, true},
    };
    for (const Case& c : cases) EXPECT_EQ(comfort::is_key_of(c.action, c.e), c.is) << comfort::row_of(c.action).name;
    platform::InputEvent click;
    // An event that is not a key press belongs to no action's keys, although Enter and a click
    // both go on in the game.
    click.kind = platform::InputKind::Click;
    EXPECT_FALSE(comfort::is_key_of(Action::Advance, click));
}

TEST(Actions, TheHelpJoinsTheRowsThatShareALine) {
    const std::vector<std::string> lines = comfort::help_lines();
    // An ASSERT, because the indexes below are only valid if the lines are there.
    ASSERT_EQ(lines.size(), 15u);
    // Quick save and quick load are two actions in the table but share one line, joined by a
    // full-width space.
    EXPECT_EQ(lines[4], "F6 … クイックセーブ　F9 … クイックロード");
    EXPECT_EQ(lines[6], "S … スキップ（読んだ台詞を飛ばす）　Ctrl を押している間もスキップ　A … オート");
    EXPECT_EQ(lines[1], "1 / 2 / 3 … 見る / 話す / 移動");
}

}  // namespace
