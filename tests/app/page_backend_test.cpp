// The page's backend hands every call on to the backend it wraps. It is
// built only for the browser, so this reads the sources: a virtual added to
// Backend and not forwarded there would compile and silently do nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

std::string source(const std::string& relative) {
    std::ifstream f(std::string(QUORVALE_SOURCE_DIR) + "/" + relative);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The text between "class NAME" and the "};" that ends it.
std::string class_body(const std::string& text, const std::string& name) {
    const std::size_t start = text.find("class " + name);
    if (start == std::string::npos) return {};
    return text.substr(start, text.find("\n};", start) - start);
}

std::set<std::string> names(const std::string& body, const std::regex& declaration) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(body.begin(), body.end(), declaration); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

TEST(PageBackend, ForwardsEveryVirtualOfBackend) {
    const std::string backend = class_body(source("platform/window/application.hpp"), "Backend");
    const std::string page = class_body(source("app/web_main.cpp"), "PageBackend");
    ASSERT_FALSE(backend.empty());
    ASSERT_FALSE(page.empty());
    const std::set<std::string> wanted = names(backend, std::regex(R"(virtual\s+[\w:<>,\s&*]*?\b(\w+)\s*\()"));
    const std::set<std::string> forwarded = names(page, std::regex(R"(\b(\w+)\s*\([^;{]*\)\s*(?:const\s*)?override)"));
    ASSERT_GT(wanted.size(), 10u);
    for (const std::string& name : wanted) {
        if (name == "Backend") continue;  // the destructor
        EXPECT_TRUE(forwarded.count(name)) << "PageBackend (app/web_main.cpp) does not forward Backend::" << name;
    }
}

}  // namespace
