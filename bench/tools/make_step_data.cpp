// quorvale-make-step-data DIR: writes the data folder of the step
// measurements (see step_data.hpp).
#include <cstdio>
#include <exception>

#include "bench/tools/step_data.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    try {
        bench_data::write_step_data(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}
