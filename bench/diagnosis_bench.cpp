// The story's diagnosis, as --dev runs it after every save: the folder of
// the step measurements (33 steps of the heaviest kind, every picture named)
// read, each picture opened and each message measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/tools/step_data.hpp"
#include "diagnosis/diagnosis.hpp"

namespace {

void BM_Diagnosis_StepData(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quorvale-diagnosis-bench-" + std::to_string(::getpid()));
    bench_data::write_step_data(dir.string());
    std::size_t found = 0;
    for (auto _ : state) {
        const check::Report report = check::check_folder(dir.string());
        found = report.items.size();
        benchmark::DoNotOptimize(found);
    }
    // A label, not a counter: the CSV report wants the same counters in
    // every benchmark's row.
    state.SetLabel(std::to_string(found) + " findings");
    fs::remove_all(dir);
}
BENCHMARK(BM_Diagnosis_StepData)->Unit(benchmark::kMillisecond);

}  // namespace
