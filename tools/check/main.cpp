// quorvale-check: the scenario checker for scenario writers.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/file_lookup.hpp"
#include "tools/lib/check/check.hpp"

// Runs the check library on the arguments after the program name and returns its result as the
// exit status.
int main(int argc, char** argv) {
    return check::run(std::vector<std::string>(argv + 1, argv + argc), platform::data_folder_beside_program(argv[0]),
                      std::cout, std::cerr);
}
