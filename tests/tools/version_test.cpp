// Every tool answers --version with its name and the one version of the
// build, and its help names --version: the manual pages are made from these.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/version.hpp"
#include "tools/lib/check/check.hpp"
#include "tools/lib/pack/pack.hpp"
#include "tools/lib/replay/replay.hpp"

// The three tools run in process through one table, and each is held to the same contract: status
// 0, the exact version line, nothing on the error stream, and a help text that opens with the
// tool's own name.
TEST(Version, EveryToolPrintsItsNameAndTheBuildsVersion) {
    // Both sides of the comparison below come from the same function, so a build without a version
    // would pass it; this line rules that out.
    EXPECT_STRNE(platform::version(), "unknown");
    const struct {
        const char* name;
        // Lambdas without captures convert to this plain pointer, which levels the tools'
        // differing parameters: check also takes a folder, replay an event stream.
        int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&);
    } tools[] = {
        {"quorvale-check",
         [](const std::vector<std::string>& a, std::ostream& o, std::ostream& e) { return check::run(a, ".", o, e); }},
        {"quorvale-pack",
         [](const std::vector<std::string>& a, std::ostream& o, std::ostream& e) { return pack::run(a, o, e); }},
        {"quorvale-replay",
         [](const std::vector<std::string>& a, std::ostream& o, std::ostream& e) {
             std::istringstream none;
             return replay::run(a, none, o, e);
         }},
    };
    for (const auto& tool : tools) {
        std::ostringstream out, err;
        EXPECT_EQ(tool.run({"--version"}, out, err), 0) << tool.name;
        EXPECT_EQ(out.str(), std::string(tool.name) + " " + platform::version() + "\n");
        EXPECT_EQ(err.str(), "");
        std::ostringstream help, help_err;
        EXPECT_EQ(tool.run({"--help"}, help, help_err), 0) << tool.name;
        EXPECT_TRUE(help.str().starts_with(std::string("Usage: ") + tool.name)) << help.str();
        EXPECT_NE(help.str().find("--version"), std::string::npos) << tool.name;
    }
}
