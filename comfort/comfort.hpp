#pragma once
// What players of this kind of game take for granted, built around the
// original game without changing what its own inputs do: the keyboard and
// the wheel, the backlog, the help, saving and resuming, the full screen
// that keeps the game, the menu at the end. It sees all input before the
// form (Application::input_filter), listens to the game's hooks and asks
// the game for what it wants through the game's port.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "comfort/backlog.hpp"
#include "comfort/history.hpp"
#include "comfort/interface_text.hpp"
#include "comfort/languages.hpp"
#include "comfort/reading.hpp"
#include "comfort/resume_menu.hpp"
#include "comfort/rollback.hpp"
#include "comfort/save_file.hpp"
#include "comfort/settings.hpp"
#include "comfort/signs.hpp"
#include "comfort/slots.hpp"
#include "game/roles.hpp"
#include "platform/user_folders.hpp"
#include "platform/widgets/choice_box.hpp"
#include "platform/widgets/confirm_box.hpp"
#include "platform/widgets/controls.hpp"
#include "platform/widgets/settings_list.hpp"
#include "platform/widgets/slot_grid.hpp"
#include "platform/widgets/text_page.hpp"
#include "platform/widgets/timer.hpp"
#include "platform/window/application.hpp"
#include "render/layout.hpp"

namespace comfort {

struct ComfortOptions {
    // Where the save and the settings live; none: nothing is read or written.
    std::optional<platform::UserFolders> folders;
    bool new_game = false;  // an existing save is ignored
    // What speaks when the player turns speech on; none: speech stays off.
    Reading::SpeakerMaker speakers;
    bool speech = false;  // on from the start, whatever the settings say
    // Esc with nothing open opens the game menu instead of quitting (the
    // browser: a page cannot close its tab).
    bool escape_opens_menu = false;
    // The time a save is made, ISO 8601; none: the system's clock in UTC.
    std::function<std::string()> clock;
};

// How often skipping and auto-forward look whether to go on.
inline constexpr int kPaceMs = 40;
// How long after the full screen switches the window's moves of the pointer
// are the picture moving, not the player.
inline constexpr int kPictureMovedMs = 500;

enum class Overlay { None, Resume, Backlog, Help, End, Menu, Save, Load, Settings, Confirm };

// A filled save place, as the load screen shows it.
struct SlotShown {
    int slot = 0;  // 1..12, kQuickSlot, kAutoSlot
    SaveData save;
};

class Comfort {
public:
    Comfort(platform::Application& app, game::Game& game, ComfortOptions options);
    ~Comfort();
    Comfort(const Comfort&) = delete;
    Comfort& operator=(const Comfort&) = delete;

    // What covers the game and takes the input ("resume", "backlog", "help",
    // "end", "error"), or null.
    const char* overlay_name() const;
    const Backlog& backlog() const { return backlog_; }
    bool full_screen_kept() const;
    Reading& reading() { return *reading_; }
    // Writes the auto-save now, if a game is under way and it changed; when
    // the game is closing, with the picture of its step.
    void save_now(bool closing = false);

    // ---- the player menu, as its keys and screens carry it out ----
    void open_menu();
    // Saves the step on the screen into a slot (1..12, kQuickSlot).
    void save_slot(int slot);
    // Loads a slot (or the auto-save), without asking; `keep_rollback`: the
    // steps played before it stay in the rollback, so that the load can be
    // undone. Whether it was loaded.
    bool load_slot(int slot, bool keep_rollback = false);
    // F6 and F9: the quick save and load, each with its notice.
    void quick_save();
    void quick_load();
    void roll_back();
    void roll_forward();
    void set_skip(bool on);
    void set_auto(bool on);
    void hide_panel();
    bool skipping() const { return skip_ || skip_held_; }
    bool auto_forward() const { return auto_; }
    bool panel_hidden() const { return panel_hidden_; }
    std::size_t rollback_steps() const { return rollback_.history().steps_back(); }
    // The filled places, as the load screen orders them.
    std::vector<SlotShown> filled_slots() const;
    // Whether a save was made with an earlier version of the story.
    bool made_earlier(const SaveData& save) const { return other_version(save); }
    // Whether the line of a step is marked read (skipping passes it).
    bool marked_read(const game::StepPlace& at) const;
    const Signs& signs() const { return *signs_; }
    // After handlers ran: notes the end, saves what changed.
    void settle();

    // ---- languages (comfort_languages.cpp) ----
    // The lines go into the backlog as the languages show them.
    // The language settings.ini keeps for the story is chosen once the story
    // is known, unless `languages` was given one already (the command line).
    void use_languages(Languages* languages);
    // The language shown changed: the screens' words follow it, and the step
    // on screen is played again as it is, in the new language.
    void language_changed();
    // A phrase of the game's own screens in the interface's language.
    std::string ui(std::string_view japanese) const;

private:
    // comfort.cpp: the input
    bool filter(const platform::InputEvent& e);
    bool game_input(const platform::InputEvent& e);
    bool place_menu_input(const platform::InputEvent& e);
    bool player_menu_keys(const platform::InputEvent& e);
    // The actions of the table (actions.hpp) that a key does with nothing open.
    void toggle_skip();
    void toggle_auto();
    void toggle_full_screen();
    // overlays.cpp: the overlays, their input and what they say
    void build_overlays();
    // Says what an overlay shows, and a menu's highlighted choice.
    void say_overlay();
    void say_choice(const platform::ChoiceBox& menu);
    void open(Overlay which);
    void close_overlay();
    void close_all_overlays();
    std::vector<platform::Control*> overlay_controls();
    platform::Control* control_of(Overlay which);
    bool escape_quits(Overlay open) const;
    bool overlay_input(const platform::InputEvent& e);
    // The keys that act alike over every overlay: true when taken.
    bool keys_over_overlays(const platform::InputEvent& e);
    // A choice of the menu made by the input, or -1.
    int menu_input(platform::ChoiceBox& menu, const platform::InputEvent& e);
    bool backlog_input(const platform::InputEvent& e);
    // saves.cpp: the auto-save, the settings, resuming and the end
    void after_show();
    void load_settings();
    // `closing`: the game ends, and a player who has no settings.ini yet is
    // given one.
    void write_settings(bool closing = true);
    // After handlers: writes what changed at once.
    void keep_settings();
    // The story's scenario id, its slots and its marks of lines read.
    void know_story();
    void offer_resume();
    // Moves the save out of the way under a name with `why` in it, and
    // reports `problem` with where the save went.
    void set_aside(const std::filesystem::path& save, const std::string& problem, const char* why);
    void resume(int choice);
    void end_choice(int choice);
    void restart();
    bool finished() const;
    // play_back.cpp: moments, slots, the marks of lines read (rollback.hpp goes back)
    void step_playing(const game::Moment& moment);
    // The save of the step on the screen; the time and the picture only
    // `with_picture`.
    SaveData save_of_screen(bool with_picture) const;
    Thumbnail screen_thumbnail() const;
    void play_save(const SaveData& save, bool keep_rollback = false);
    // story_update.cpp: a save made with an earlier version of the story
    bool other_version(const SaveData& save) const;
    void play_other_version(const SaveData& save);
    // The step a mark of a line read names, in the scenario played; or null.
    const TStep* step_of_mark(int mark) const;
    std::optional<SaveData> read_slot(int slot) const;
    void load_read_marks();
    // The line of the step at `at` was put up: marked read.
    void line_read(const game::StepPlace& at);
    void save_read_marks();
    // menu.cpp: the game menu and its screens
    void build_menus();
    bool menu_overlay_input(const platform::InputEvent& e);
    void menu_choice(int choice);
    void open_slots(Overlay which);
    void slot_chosen(int slot);
    void ask(const std::string& question_utf8, std::function<void()> yes);
    // settings_screen.cpp: the settings screen
    void open_settings();
    void settings_input(const platform::InputEvent& e);
    void change_setting(int row, int step);
    void apply_settings();
    void fill_settings();
    // Which of the window's size presets the window has, or -1.
    int window_size_index() const;
    void say_slot();
    void say_answer();
    // pace.cpp: skip, auto-forward, the hidden panel
    void pace_tick();
    // Whether a click on the picture now would play the next line.
    bool line_waiting() const;
    void stop_pacing_at_once();
    bool hidden_input(const platform::InputEvent& e);

    platform::Application& app_;
    game::Game& game_;
    ComfortOptions options_;
    Backlog backlog_;
    Settings settings_;
    Settings settings_read_;
    std::unique_ptr<Reading> reading_;
    std::unique_ptr<Signs> signs_;
    // settings.ini was there at start: it is written on quit only when a
    // setting changed; else always, so that the player can find it.
    bool settings_found_ = false;
    std::filesystem::path save_path_;
    std::string scenario_;
    std::string scene_;  // scenario_id of the scene1.txt played
    std::string last_saved_;
    SaveData resume_;  // the save offered by the resume menu
    bool play_begun_ = false;
    bool save_failing_ = false;
    bool settings_failing_ = false;
    bool window_set_ = false;  // the window has the settings' size
    bool finished_ = false;

    Overlay open_ = Overlay::None;
    // What the open overlay was opened over, to go back to when it closes.
    std::vector<Overlay> under_;
    // Where the pointer rested when a menu opened (x < 0: not yet told): a
    // menu's highlight follows the pointer only once it has moved from there.
    platform::Point rest_{-1, -1};
    bool pointer_moved_ = false;
    // Until then, moves are the picture moving under the pointer.
    std::uint64_t picture_moved_until_ = 0;
    void pointer_moves(const platform::InputEvent& e);
    // In the red of the place menu's highlight.
    ResumeMenu resume_menu_;
    platform::ChoiceBox end_menu_{"EndMenu", render::layout::kHighlightColor};
    platform::TextPage backlog_page_{"Backlog"};
    platform::TextPage help_page_{"Help"};

    // The screen before the place menu opened, to go back to when it is
    // closed without a choice.
    game::ScreenShot before_menu_;

    // The player menu.
    Rollback rollback_{game_, backlog_};
    bool unsaved_ = false;  // steps played since a slot was saved or loaded
    SlotStore slots_;
    std::set<int> read_;  // the lines read: place * 10000 + script * 100 + step
    bool read_changed_ = false;
    bool skip_ = false;
    bool skip_held_ = false;  // skipping while Ctrl is held
    bool auto_ = false;
    std::uint64_t line_up_at_ = 0;  // when the line on the screen was typed
    bool line_new_ = false;         // a line was put up by the handlers now running
    bool line_unread_ = false;      // the line on the screen was new to the player
    bool skip_holds_ = false;       // skipping begun while that line was typed stops at it
    std::size_t errors_at_ = 0;     // the errors reported when skipping began
    platform::Timer pace_;
    bool panel_hidden_ = false;
    platform::Image picture_alone_{"PictureAlone"};
    platform::ChoiceBox game_menu_{"GameMenu", render::layout::kHighlightColor};
    platform::SlotGrid slot_grid_{"SlotScreen"};
    platform::ConfirmBox confirm_{"Confirm"};
    platform::SettingsList settings_list_{"SettingsScreen"};
    std::function<void()> on_yes_;

    std::vector<game::Listening> listening_;
    Languages* languages_ = nullptr;
    platform::Sjis backlog_line(platform::SjisView line) const;
    void story_language();
    // The settings screen's language row: the next of the story's languages.
    void change_language(int step);
    void change_interface_language(int step);
    // The words of the overlays that are set once, in the interface's language.
    void label_overlays();
    std::string language_name() const;
};

}  // namespace comfort
