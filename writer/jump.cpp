// Starting at a step: the game plays it as if the player had reached it.
#include "writer/writer.hpp"

namespace writer {

void Writer::jump_to(const game::StepPlace& target) { game_.start_at(target); }

}  // namespace writer
