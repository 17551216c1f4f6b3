#pragma once
// quorvale-replay: plays the game headless from a data folder and a list of
// input events, and writes what the player would see and the game's state.
#include <iosfwd>
#include <string>
#include <vector>

class TForm1;
namespace platform {
class Application;
}
namespace comfort {
class Comfort;
class Languages;
}  // namespace comfort

namespace replay {

// The whole tool: the command line (without the program name), standard
// input for the events, standard output and error. Returns the exit status.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The scenario as the loader reads DATA_DIR (the --dump-scenario JSON).
std::string scenario_json(const std::string& data_dir);
// The state of the game (the `dump` JSON).
// With `comfort`, also what the player's comforts show (the overlay, the
// backlog, the kept full screen) and what was `spoken` (UTF-8).
std::string state_json(TForm1& form, const platform::Application& app, bool closed,
                       const comfort::Comfort* comfort = nullptr, const std::vector<std::string>* spoken = nullptr,
                       const comfort::Languages* languages = nullptr);

}  // namespace replay
