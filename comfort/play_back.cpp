// Going back: every step played is kept as a moment (the state it started
// from), so that the player can roll back through the last hundred, save the
// step on the screen into a slot and load it again exactly, picture and line
// and progress; and the marks of the lines read, which skipping follows.
#include <chrono>
#include <ctime>

#include "comfort/comfort.hpp"
#include "platform/pictures/thumbnail.hpp"

namespace comfort {

namespace {

constexpr int kThumbnailWidth = 120;
constexpr int kThumbnailHeight = 90;

std::string now_iso8601() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&t, &utc);
    char out[32];
    std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return out;
}

Thumbnail thumbnail_of(const platform::Surface& screen) {
    Thumbnail t;
    if (screen.empty()) return t;
    const platform::Surface small = platform::thumbnail(screen, kThumbnailWidth, kThumbnailHeight);
    t.width = small.width();
    t.height = small.height();
    t.rgb.reserve(static_cast<std::size_t>(t.width * t.height * 3));
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const std::uint32_t p = small.pixel(x, y);
            t.rgb += static_cast<char>((p >> 16) & 0xFF);
            t.rgb += static_cast<char>((p >> 8) & 0xFF);
            t.rgb += static_cast<char>(p & 0xFF);
        }
    return t;
}

}  // namespace

Thumbnail Comfort::screen_thumbnail() const { return thumbnail_of(game_.screen().picture); }

namespace {

// An event's lines count apart from the arrivals' (the word a save gives it).
int read_key(const game::StepPlace& at) { return at.place * 10000 + game::shown_word_index(at) * 100 + at.step; }

}  // namespace

void Comfort::step_playing(const game::Moment& moment) {
    if (rollback_.replaying()) return;
    rollback_.step_playing(moment);
    unsaved_ = true;
}

void Comfort::roll_back() {
    if (rollback_.history().steps_back() == 0) return;
    finished_ = false;
    rollback_.back();
}

void Comfort::roll_forward() {
    if (rollback_.history().steps_forward() == 0) return;
    finished_ = false;
    rollback_.forward();
}

SaveData Comfort::save_of_screen(bool with_picture) const {
    SaveData save{game_.progress(), finished_, scenario_};
    if (scenario_ != scene_) save.scene = scene_;
    save.data_dir = game_.data_folder().root();
    const Played* now = rollback_.history().current();
    if (!now) return save;
    save.moment = now->moment;
    // The lines before the step: its own comes back when it is played again.
    std::deque<platform::Sjis> lines = backlog_.lines();
    for (std::size_t since = backlog_.added() - now->backlog_before; since > 0 && !lines.empty(); --since)
        lines.pop_back();
    save.backlog.assign(lines.begin(), lines.end());
    save.shown = game_.shown_step_place();
    if (const TStep* step = game_.shown_step()) save.message = step->Msg;
    save.time = options_.clock ? options_.clock() : now_iso8601();
    if (with_picture) save.thumbnail = thumbnail_of(game_.screen().picture);
    return save;
}

// A save's step played again as it was, or, for a save that kept only the
// progress, its place entered as the place menu enters it.
void Comfort::play_save(const SaveData& save, bool keep_rollback) {
    close_all_overlays();
    set_skip(false);
    History& history = rollback_.history();
    keep_rollback = keep_rollback && save.moment && history.current();
    if (keep_rollback)
        history.current()->backlog = std::make_shared<const Backlog::Kept>(backlog_.kept());
    else
        history.clear();
    // Loaded before the start-up entry: it must not enter place 1 over it.
    if (!play_begun_) game_.hold_start();
    play_begun_ = true;
    finished_ = false;
    if (!save.moment) {
        backlog_.clear();
        game_.restore(save.progress);
        return;
    }
    if (other_version(save)) {
        play_other_version(save);
        return;
    }
    backlog_.set_lines(std::deque<platform::Sjis>(save.backlog.begin(), save.backlog.end()));
    Played step{*save.moment, backlog_.added(), nullptr};
    if (keep_rollback) step.backlog = std::make_shared<const Backlog::Kept>(backlog_.kept());
    history.played(step);
    finished_ = false;
    rollback_.play_again(step);
}

std::optional<SaveData> Comfort::read_slot(int slot) const {
    if (scenario_.empty()) return std::nullopt;
    try {
        const auto text = slots_.read(slot_file_name(scenario_, slot));
        if (!text) return std::nullopt;
        SaveData save = parse_save(*text, scenario_, game_.data_folder().root());
        return save;
    } catch (const std::exception&) {
        // A slot that does not read shows as empty; loading it says why.
        return std::nullopt;
    }
}

std::vector<SlotShown> Comfort::filled_slots() const {
    std::vector<SlotShown> out;
    for (int slot = 1; slot <= kAutoSlot; ++slot)
        if (auto save = read_slot(slot); save && save->moment) out.push_back({slot, std::move(*save)});
    return out;
}

void Comfort::save_slot(int slot) {
    if (slot < 1 || slot > kQuickSlot || !play_begun_ || rollback_.history().empty()) return;
    const SaveData save = save_of_screen(true);
    slots_.write(slot_file_name(scenario_, slot), format_save(save));
    unsaved_ = false;
}

bool Comfort::load_slot(int slot, bool keep_rollback) {
    if (scenario_.empty()) return false;
    const std::string name = slot_file_name(scenario_, slot);
    const auto text = slots_.read(name);
    if (!text) return false;
    const std::string shown = slots_.path(name) ? slots_.path(name)->string() : name;
    SaveData save;
    try {
        save = parse_save(*text, scenario_, game_.data_folder().root());
    } catch (const SaveRefused& e) {
        app_.report_error(shown + ": " + e.what());
        return false;
    }
    play_save(save, keep_rollback);
    unsaved_ = false;
    return true;
}

void Comfort::load_read_marks() {
    read_.clear();
    try {
        const auto text = slots_.read(read_marks_file_name(scenario_));
        if (!text) return;
        std::size_t at = 0;
        while (at < text->size()) {
            const std::size_t end = text->find('\n', at);
            const std::string line = text->substr(at, end == std::string::npos ? std::string::npos : end - at);
            at = end == std::string::npos ? text->size() : end + 1;
            // "MARK", or "MARK TEXT" where a story that names itself keeps
            // the fingerprint of the line's text: after an update, a mark
            // counts only for that text, wherever in its script it went.
            const std::size_t space = line.find(' ');
            const std::string word = line.substr(0, space);
            const std::string fingerprint = space == std::string::npos ? std::string() : line.substr(space + 1);
            // A line that is not a mark is left out: the marks only speed
            // skipping up.
            if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos) continue;
            const int mark = std::stoi(word);
            if (fingerprint.empty()) {
                read_.insert(mark);
                continue;
            }
            const TStep* step = step_of_mark(mark);
            if (step && scenario_id(step->Msg.bytes()) == fingerprint) {
                read_.insert(mark);
                continue;
            }
            for (int i = 1; i <= kStepsPerScript; ++i) {
                const int moved = mark - mark % 100 + i;
                if (const TStep* s = step_of_mark(moved); s && scenario_id(s->Msg.bytes()) == fingerprint) {
                    read_.insert(moved);
                    read_changed_ = true;
                    break;
                }
            }
        }
    } catch (const std::exception&) {
        read_.clear();
    }
}

void Comfort::save_read_marks() {
    if (!read_changed_ || scenario_.empty()) return;
    std::string text;
    const bool named = scenario_ != scene_;
    for (const int mark : read_) {
        text += std::to_string(mark);
        if (const TStep* step = named ? step_of_mark(mark) : nullptr) text += " " + scenario_id(step->Msg.bytes());
        text += "\n";
    }
    slots_.write(read_marks_file_name(scenario_), text);
    read_changed_ = false;
}

void Comfort::line_read(const game::StepPlace& at) {
    line_unread_ = false;
    skip_holds_ = false;
    if (at.place == 0) return;
    const bool was_read = !read_.insert(read_key(at)).second;
    read_changed_ = read_changed_ || !was_read;
    line_unread_ = !was_read && !rollback_.replaying();
    line_new_ = true;
    // Skipping stops at a line the player has not read yet.
    if (!was_read && !settings_.skip_unread && !rollback_.replaying() && skipping()) set_skip(false);
}

}  // namespace comfort
