// quorvale-check's diagnosis as --dev lists it: each finding headed as the
// checker heads it, with the scenario line it points at. An object of its
// own, so that a program that plays without --dev links none of it.
#include "diagnosis/diagnosis.hpp"
#include "platform/text_bytes.hpp"
#include "scenario/data_folder.hpp"
#include "writer/writer.hpp"

namespace writer {

std::vector<Finding> diagnose_story(const std::string& data_dir) {
    const check::Report report = check::check_folder(data_dir);
    std::vector<Finding> findings;
    for (const check::Diagnostic& d : report.items) {
        if (d.severity == check::Severity::Note) continue;
        // The folder spells the scenario file in any case.
        const bool scenario = platform::ascii_lowercase(d.file) == scenario::kScenarioFile;
        findings.push_back({check::heading(d), d.severity == check::Severity::Error, scenario ? d.line : 0});
    }
    return findings;
}

}  // namespace writer
