// The keys the game takes, as the browser's page is told them.
#include <gtest/gtest.h>

#include "comfort/actions.hpp"
#include "platform/window/browser_keys.hpp"
#include "platform/window/keys.hpp"

namespace {

namespace keys = platform::keys;

// Each name the module tells the page is one the browser gives for that very
// key: what the page leaves to the game is what the game then gets.
TEST(BrowserKeys, EveryKeyOfTheGameHasNamesThatComeBackToIt) {
    for (const comfort::GameKey& k : comfort::keys_for_the_game()) {
        const std::vector<std::string> names = keys::browser_names(k.key);
        ASSERT_FALSE(names.empty()) << k.key;
        for (const std::string& name : names)
            EXPECT_TRUE(keys::from_browser(name, "") == k.key || keys::from_browser("", name) == k.key)
                << name << " for " << k.key;
    }
    EXPECT_EQ(keys::browser_names(keys::kSpace), std::vector<std::string>{" "});
    EXPECT_EQ(keys::browser_names('V'), std::vector<std::string>{"KeyV"});
    EXPECT_TRUE(keys::browser_names(0).empty());
}

}  // namespace
