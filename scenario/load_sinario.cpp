#include "app/form.hpp"
#include "platform/error.hpp"
#include "scenario/loader.hpp"

void TForm1::Load_Sinario() {
    LineNo = 5;
    const std::string path = DataDir + "scene1.txt";
    // Without it the game has nothing to play; the player hears it once, at
    // start, rather than a missing picture at every click.
    if (!scenario::load_scenario_file(path, Stages[1], LineNo))
        throw platform::Error(path + ": the scenario file is not in the data folder, so the game has no step to play");
}
