#include "app/form.hpp"
#include "scenario/loader.hpp"

void TForm1::Load_Sinario() {
    LineNo = 5;
    scenario::load_scenario_file(DataDir + "scene1.txt", Stages[1], LineNo);
}
