// The comforts in the language the player reads: the backlog keeps each
// line as it was shown, and a change of language shows the step on screen
// again in the new one.
#include "comfort/comfort.hpp"
#include "platform/text/text.hpp"

namespace comfort {

void Comfort::use_languages(Languages* languages) {
    languages_ = languages;
    reading_->line_as_shown = [this](platform::SjisView line) {
        return languages_ && languages_->shown() ? languages_->as_shown(line) : platform::to_utf8(line);
    };
}

platform::Sjis Comfort::backlog_line(platform::SjisView line) const {
    if (!languages_ || !languages_->shown()) return platform::Sjis(line);
    return platform::to_sjis(languages_->as_shown(line));
}

std::string Comfort::ui(std::string_view japanese) const {
    InterfaceLanguage language = interface_for(languages_ && languages_->shown() ? &*languages_->shown() : nullptr);
    if (settings_.interface_language == "ja") language = InterfaceLanguage::Japanese;
    if (settings_.interface_language == "en") language = InterfaceLanguage::English;
    return interface_text(japanese, language);
}

void Comfort::change_interface_language(int step) {
    const char* all[] = {"", "ja", "en"};
    int at = 0;
    for (int i = 0; i < 3; ++i)
        if (settings_.interface_language == all[i]) at = i;
    settings_.interface_language = all[((at + step) % 3 + 3) % 3];
    label_overlays();
}

void Comfort::language_changed() {
    label_overlays();
    // Before play has begun, or at its end, there is no step to show again:
    // the line in the new language comes with the next one.
    if (open_ == Overlay::Resume || open_ == Overlay::End || !game_.display_ready()) return;
    if (const Played* step = rollback_.history().current()) rollback_.play_again(*step);
}

void Comfort::story_language() {
    if (!languages_ || languages_->fixed) return;
    const auto it = settings_.languages.find(scenario_);
    if (it == settings_.languages.end()) return;
    // A translation taken out of the story since is told, and its own
    // language shown.
    if (!languages_->choose(it->second)) settings_.languages.erase(it);
}

std::string Comfort::language_name() const {
    if (!languages_ || !languages_->shown()) return ui("物語の言葉");
    return *languages_->shown();
}

void Comfort::change_language(int step) {
    if (!languages_) return;
    // The story's own language first, then its translations.
    std::vector<std::optional<std::string>> all{std::nullopt};
    for (const std::string& tag : languages_->available()) all.emplace_back(tag);
    std::size_t at = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == languages_->shown()) at = i;
    const auto n = static_cast<std::ptrdiff_t>(all.size());
    const std::size_t next = static_cast<std::size_t>(((static_cast<std::ptrdiff_t>(at) + step) % n + n) % n);
    if (!languages_->choose(all[next])) return;
    label_overlays();
    if (all[next])
        settings_.languages[scenario_] = *all[next];
    else
        settings_.languages.erase(scenario_);
}

}  // namespace comfort
