#pragma once
// What players of this kind of game take for granted, built around the
// original game without changing what its own inputs do: the keyboard and
// the wheel, the backlog, the help, saving and resuming, the full screen
// that keeps the game, the menu at the end. It sees all input before the
// form (Application::input_filter) and wraps a few of the form's events.
#include <filesystem>
#include <optional>
#include <string>

#include "form/backlog.hpp"
#include "form/form.hpp"
#include "form/save_file.hpp"
#include "form/settings.hpp"
#include "platform/user_folders.hpp"
#include "platform/widgets/choice_box.hpp"
#include "platform/widgets/text_page.hpp"

namespace game {

struct ComfortOptions {
    // Where the save and the settings live; none: nothing is read or written.
    std::optional<platform::UserFolders> folders;
    bool new_game = false;  // an existing save is ignored
};

enum class Overlay { None, Resume, Backlog, Help, End };

class Comfort {
public:
    Comfort(platform::Application& app, TForm1& form, ComfortOptions options);
    ~Comfort();
    Comfort(const Comfort&) = delete;
    Comfort& operator=(const Comfort&) = delete;

    // What covers the game and takes the input ("resume", "backlog", "help",
    // "end", "error"), or null.
    const char* overlay_name() const;
    const Backlog& backlog() const { return backlog_; }
    bool full_screen_kept() const;
    // Writes the save now, if a game is under way and it changed.
    void save_now();
    // After handlers ran: notes the end, saves what changed.
    void settle();

private:
    // comfort.cpp: the input
    bool filter(const platform::InputEvent& e);
    bool game_input(const platform::InputEvent& e);
    bool place_menu_input(const platform::InputEvent& e);
    void advance(const platform::InputEvent& e);
    void toggle_full_screen();
    void close_place_menu();
    void move_menu_highlight(int step);
    // comfort_overlays.cpp
    void build_overlays();
    void open(Overlay which);
    void close_overlay();
    bool overlay_input(const platform::InputEvent& e);
    // A choice of the menu made by the input, or -1.
    int menu_input(platform::ChoiceBox& menu, const platform::InputEvent& e);
    bool backlog_input(const platform::InputEvent& e);
    // comfort_saves.cpp
    void after_show();
    void load_settings();
    void write_settings();
    void offer_resume();
    // Moves the save out of the way under a name with `why` in it, and
    // reports `problem` with where the save went.
    void set_aside(const std::filesystem::path& save, const std::string& problem, const char* why);
    void resume(int choice);
    void end_choice(int choice);
    void restart();
    bool finished() const;

    platform::Application& app_;
    TForm1& form_;
    ComfortOptions options_;
    Backlog backlog_;
    Settings settings_;
    Settings settings_read_;
    std::filesystem::path save_path_;
    std::string scenario_;
    std::string last_saved_;
    TProgress resume_progress_;  // the save offered by the resume menu
    bool play_begun_ = false;
    bool save_failing_ = false;
    bool finished_ = false;

    Overlay open_ = Overlay::None;
    platform::ChoiceBox resume_menu_{"ResumeMenu"};
    platform::ChoiceBox end_menu_{"EndMenu"};
    platform::TextPage backlog_page_{"Backlog"};
    platform::TextPage help_page_{"Help"};

    // The screen before the place menu opened, to go back to when it is
    // closed without a choice.
    platform::Surface before_menu_;
    std::string caption_before_menu_;
};

}  // namespace game
