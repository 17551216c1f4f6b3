// The comforts in the language the player reads: the backlog keeps each
// line as it was shown, and a change of language shows the step on screen
// again in the new one.
#include "comfort/comfort.hpp"
#include "platform/text/text.hpp"

namespace comfort {

platform::Sjis Comfort::backlog_line(platform::SjisView line) const {
    if (!languages_ || !languages_->shown()) return platform::Sjis(line);
    return platform::to_sjis(languages_->as_shown(line));
}

void Comfort::show_step_again() {
    // Nothing is on the screen yet, or an overlay covers it: the line in the
    // new language comes with the next step shown.
    if (open_ != Overlay::None || !game_.display_ready()) return;
    if (const Played* step = history_.current()) play_again(*step);
}

}  // namespace comfort
