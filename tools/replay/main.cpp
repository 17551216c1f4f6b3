// quorvale-replay: the headless playthrough tool.
#include <iostream>

#include "tools/lib/replay/replay.hpp"

int main(int argc, char** argv) {
    // Must come before any input or output on the standard streams.
    std::ios::sync_with_stdio(false);
    return replay::run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout, std::cerr);
}
