#pragma once
// What every end-to-end test does first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/x_session.hpp"

// The tools of the window tests (Xvfb, xdotool) are part of the set-up; in CI
// their absence is a failure, elsewhere the tests step aside.
#define E2E_REQUIRE_TOOLS()                                                                                            \
    do {                                                                                                               \
        const std::string missing_ = e2e::missing_tools();                                                             \
        if (!missing_.empty()) {                                                                                       \
            const char* ci_ = std::getenv("CI");                                                                       \
            if (ci_ && std::string(ci_) == "true") FAIL() << "not installed: " << missing_;                            \
            GTEST_SKIP() << "not installed: " << missing_ << " (scripts/setup.sh installs it)";                        \
        }                                                                                                              \
    } while (0)

namespace e2e {

inline const std::string kDemoData = std::string(QUORVALE_BINARY_DIR) + "/data/";

}  // namespace e2e
