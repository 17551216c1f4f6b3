// The settings screen: every setting the player has, changed with the arrows
// (or a click on a row's arrows), in effect at once, kept in settings.ini.
#include "comfort/comfort.hpp"
#include "platform/text/text.hpp"
#include "platform/window/keys.hpp"

namespace comfort {

using platform::InputEvent;
using platform::InputKind;
namespace keys = platform::keys;

namespace {

platform::Sjis sjis(const std::string& utf8) { return platform::to_sjis(utf8); }

// The position of each row in the list. fill_settings has to build its rows in this order, because
// the list's row index goes straight into change_setting and is compared with kClose.
enum Row {
    kTyping,
    kAutoDelay,
    kSkipUnread,
    kFullScreen,
    kWindowSize,
    kSpeech,
    kSpeechMode,
    kHighContrast,
    kLargeText,
    kWipe,
    kLanguage,
    kInterfaceLanguage,
    kClose,
    kRows
};

struct WindowSize {
    int width;
    int height;
};
constexpr WindowSize kWindowSizes[] = {{800, 600}, {1200, 900}, {1600, 1200}};
// Has to equal the length of kWindowSizes: it bounds the search and the cycling.
constexpr int kWindowSizeCount = 3;

// Steps around a ring in either direction. The % of a negative number is negative in C++, hence
// the second round: from 0 by -1 of 3 it is -1, then 2, the last entry.
int cycled(int value, int step, int count) { return ((value + step) % count + count) % count; }

}  // namespace

// The place of the present size in kWindowSizes, or -1 for a size not listed there. When the
// backend gives no size, the first entry stands for it.
int Comfort::window_size_index() const {
    int w = 0, h = 0;
    if (!app_.backend().window_size(w, h)) return 0;
    for (int i = 0; i < kWindowSizeCount; ++i)
        if (kWindowSizes[i].width == w && kWindowSizes[i].height == h) return i;
    return -1;
}

// Builds every row anew from the present state, so it has to run after a change and before the
// rows are drawn or spoken.
void Comfort::fill_settings() {
    const Settings& s = settings_;
    const auto on_off = [this](bool on) { return ui(on ? "オン" : "オフ"); };
    // In the order of the Typing enum, whose value is the index.
    const char* typing[] = {"元の速さ", "速い", "瞬間"};
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", s.auto_delay_ms / 1000.0);
    std::string delay = ui("{} 秒");
    // A translation of this text has to keep its "{}": without it find gives npos and replace
    // throws. A delay of 1500 shows as 1.5.
    delay.replace(delay.find("{}"), 2, seconds);
    const char* interface_language = s.interface_language == "ja"   ? "日本語"
                                     : s.interface_language == "en" ? "English"
                                                                    : "物語に合わせる";
    const int size = window_size_index();
    std::string size_text =
        size < 0 ? ui("その他")
                 : std::to_string(kWindowSizes[size].width) + " × " + std::to_string(kWindowSizes[size].height);
    // One entry for each Row, in the same order. Full screen, window size and speech are asked of
    // the backend and reading_, not of settings_, so the rows follow a change made by other means.
    std::vector<platform::SettingRow> rows = {
        {sjis(ui("文字の速さ")), sjis(ui(typing[static_cast<int>(s.typing)]))},
        {sjis(ui("オートの待ち時間")), sjis(delay)},
        {sjis(ui("未読もスキップ")), sjis(on_off(s.skip_unread))},
        {sjis(ui("フルスクリーン（F11）")), sjis(on_off(app_.backend().kept_full_screen()))},
        {sjis(ui("ウィンドウの大きさ")), sjis(size_text)},
        {sjis(ui("読み上げ（V）")), sjis(on_off(reading_->speech_wanted()))},
        {sjis(ui("読み上げ先")), sjis(ui(s.speech_mode == SpeechMode::Clipboard ? "クリップボード" : "音声"))},
        {sjis(ui("高コントラストの枠")), sjis(on_off(s.look.high_contrast))},
        {sjis(ui("大きな文字")), sjis(on_off(s.look.large_text))},
        {sjis(ui("場面のワイプ")), sjis(on_off(s.look.wipe))},
        {sjis(ui("言語")), sjis(language_name())},
        {sjis(ui("画面の言葉")), sjis(ui(interface_language))},
        {sjis(ui("閉じる")), platform::Sjis()},
    };
    settings_list_.set_rows(sjis(ui("設定")), sjis(ui("↑↓ で選び ←→ で変える。Esc / 右クリックで戻る")),
                            std::move(rows), game_.width(), game_.height());
}

void Comfort::open_settings() {
    // The rows come first, then the highlight that points into them.
    fill_settings();
    settings_list_.set_highlighted(0);
    open(Overlay::Settings);
}

// An event is boiled down to a row and a change of -1, 0 or 1. A change goes to change_setting,
// and the list is then refilled, repainted and spoken.
void Comfort::settings_input(const InputEvent& e) {
    if (e.kind == InputKind::RightClick ||
        (e.kind == InputKind::Key && (e.key == keys::kEscape || e.key == keys::kBackspace))) {
        close_overlay();
        return;
    }
    // Kept to tell at the end whether the highlight moved; an event that moves and changes nothing
    // neither repaints nor speaks.
    const int was = settings_list_.highlighted();
    int change = 0;
    int row = was;
    if (e.kind == InputKind::Key) {
        if (e.key == keys::kUp || e.key == keys::kDown) settings_list_.move_highlight(e.key == keys::kUp ? -1 : 1);
        if (e.key == keys::kLeft || e.key == keys::kRight) change = e.key == keys::kLeft ? -1 : 1;
        // Enter and Space step forward as the right arrow does; Enter with Alt held does nothing
        // here.
        if ((e.key == keys::kEnter && !e.alt) || e.key == keys::kSpace) change = 1;
    } else if (e.kind == InputKind::Click) {
        // Negative off the rows, which leaves change at 0 and the click without effect.
        row = settings_list_.row_at(e.x, e.y);
        if (row >= 0) {
            settings_list_.set_highlighted(row);
            change = settings_list_.arrow_at(row, e.x, e.y);
            // A click on the row but beside its arrows steps forward.
            if (change == 0) change = 1;
        }
    } else if (e.kind == InputKind::Move) {
        pointer_moves(e);
        // Moving over a row highlights it without changing its value. Off the rows the highlight
        // stays where it was.
        if (const int at = settings_list_.row_at(e.x, e.y); pointer_moved_ && at >= 0)
            settings_list_.set_highlighted(at);
    }
    if (row >= 0 && change != 0) {
        // Either direction closes, and the return skips refilling and speaking a list that is no
        // longer open.
        if (row == kClose) {
            close_overlay();
            return;
        }
        change_setting(row, change);
    }
    if (settings_list_.highlighted() != was || change != 0) {
        // Refilled before the row is read below, so that the new value is the one spoken.
        fill_settings();
        app_.repaint();
        const auto& rows = settings_list_.rows();
        const auto& shown = rows[static_cast<std::size_t>(settings_list_.highlighted())];
        reading_->say(platform::to_utf8(shown.name) +
                      (shown.value.empty() ? "" : "、" + platform::to_utf8(shown.value)));
    }
}

// The step is -1 or 1. Rows with two states ignore its sign, since both directions lead to the
// other state.
void Comfort::change_setting(int row, int step) {
    Settings& s = settings_;
    switch (row) {
    case kTyping:
        // The 3 is the number of Typing values; one step back from Paced gives Instant.
        s.typing = static_cast<Typing>(cycled(static_cast<int>(s.typing), step, 3));
        break;
    case kAutoDelay:
        // Half a second a step. A delay from the file outside this range is pulled in at the first
        // step: 200 stepped back gives 500, and 10000 stepped forward gives 5000.
        s.auto_delay_ms = std::clamp(s.auto_delay_ms + step * 500, 500, 5000);
        break;
    case kSkipUnread:
        s.skip_unread = !s.skip_unread;
        break;
    case kFullScreen:
        toggle_full_screen();
        break;
    case kWindowSize: {
        // The size is left alone while either full screen is on.
        if (app_.backend().kept_full_screen() || game_.original_full_screen()) break;
        const int now = window_size_index();
        // From a size not in the list, the first step goes to 800 x 600 in both directions; the
        // next one moves on from there.
        const WindowSize next = kWindowSizes[cycled(now < 0 ? 0 : now, now < 0 ? 0 : step, kWindowSizeCount)];
        app_.backend().set_window_size(next.width, next.height);
        break;
    }
    case kSpeech:
        reading_->set_speech(!reading_->speech_wanted());
        break;
    case kSpeechMode:
        s.speech_mode = s.speech_mode == SpeechMode::Clipboard ? SpeechMode::Service : SpeechMode::Clipboard;
        // reading_ has to be told as well: apply_settings passes on the typing and the look, not
        // the speech mode.
        reading_->set_mode(s.speech_mode);
        break;
    case kHighContrast:
        s.look.high_contrast = !s.look.high_contrast;
        break;
    case kLargeText:
        s.look.large_text = !s.look.large_text;
        break;
    case kWipe:
        s.look.wipe = !s.look.wipe;
        break;
    case kLanguage:
        change_language(step);
        break;
    case kInterfaceLanguage:
        change_interface_language(step);
        break;
    default:
        break;
    }
    apply_settings();
}

// The settings in effect: the typing and the reading look, as skipping
// changes them while it lasts.
void Comfort::apply_settings() {
    // Skipping overrides the typing and the wipe without writing to settings_, so calling this
    // again once skipping ends brings the player's choices back.
    const bool fast_forward = skipping();
    game_.set_instant_typing(fast_forward || settings_.typing == Typing::Instant);
    game_.set_typing_pace(settings_.typing == Typing::Fast ? 3 : 1);
    render::ReadingLook look = settings_.look;
    // Changes the local copy, not the player's setting.
    if (fast_forward) look.wipe = false;
    game_.set_reading_look(look);
}

}  // namespace comfort
