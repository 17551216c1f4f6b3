// quorvale-pack: a story folder as one zip file.
#include <iostream>
#include <string>
#include <vector>

#include "tools/lib/pack/pack.hpp"

int main(int argc, char** argv) {
    return pack::run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
