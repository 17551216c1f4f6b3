// The line of the step on screen in another language, asked for by the form
// where it draws the line.
#include "form/form.hpp"
#include "form/game_port.hpp"

namespace game {

void GamePort::set_translator(Translator translator) {
    if (!translator) {
        form_.translation = nullptr;
        return;
    }
    form_.translation = [this, translator = std::move(translator)]() -> std::optional<std::string> {
        const StepPlace at = shown_step_place();
        if (at.place == 0) return std::nullopt;
        return translator(at);
    };
}

}  // namespace game
