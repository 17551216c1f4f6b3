#pragma once
// What players of this kind of game take for granted, built around the
// original game without changing what its own inputs do: the keyboard and
// the wheel, the backlog, the help, saving and resuming, the full screen
// that keeps the game, the menu at the end. It sees all input before the
// form (Application::input_filter), listens to the game's hooks and asks
// the game for what it wants through the game's port.
#include <filesystem>
#include <optional>
#include <string>

#include <vector>

#include "comfort/backlog.hpp"
#include "comfort/reading.hpp"
#include "comfort/save_file.hpp"
#include "comfort/settings.hpp"
#include "form/port.hpp"
#include "platform/user_folders.hpp"
#include "platform/widgets/choice_box.hpp"
#include "platform/widgets/text_page.hpp"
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
};

enum class Overlay { None, Resume, Backlog, Help, End };

class Comfort {
public:
    Comfort(platform::Application& app, game::GamePort& game, ComfortOptions options);
    ~Comfort();
    Comfort(const Comfort&) = delete;
    Comfort& operator=(const Comfort&) = delete;

    // What covers the game and takes the input ("resume", "backlog", "help",
    // "end", "error"), or null.
    const char* overlay_name() const;
    const Backlog& backlog() const { return backlog_; }
    bool full_screen_kept() const;
    Reading& reading() { return *reading_; }
    // Writes the save now, if a game is under way and it changed.
    void save_now();
    // After handlers ran: notes the end, saves what changed.
    void settle();

private:
    // comfort.cpp: the input
    bool filter(const platform::InputEvent& e);
    bool game_input(const platform::InputEvent& e);
    bool place_menu_input(const platform::InputEvent& e);
    void toggle_full_screen();
    // comfort_overlays.cpp
    void build_overlays();
    // Says what an overlay shows, and a menu's highlighted choice.
    void say_overlay();
    void say_choice(const platform::ChoiceBox& menu);
    void open(Overlay which);
    void close_overlay();
    bool overlay_input(const platform::InputEvent& e);
    // The keys that act alike over every overlay: true when taken.
    bool keys_over_overlays(const platform::InputEvent& e);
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
    game::GamePort& game_;
    ComfortOptions options_;
    Backlog backlog_;
    Settings settings_;
    Settings settings_read_;
    std::unique_ptr<Reading> reading_;
    // settings.ini was there at start: it is written on quit only when a
    // setting changed; else always, so that the player can find it.
    bool settings_found_ = false;
    std::filesystem::path save_path_;
    std::string scenario_;
    std::string last_saved_;
    TProgress resume_progress_;  // the save offered by the resume menu
    bool play_begun_ = false;
    bool save_failing_ = false;
    bool finished_ = false;

    Overlay open_ = Overlay::None;
    // The menu that the help or the backlog was opened over, to go back to.
    Overlay under_ = Overlay::None;
    // Where the pointer rested when a menu opened (x < 0: not yet told): a
    // menu's highlight follows the pointer only once it has moved from there.
    platform::Point rest_{-1, -1};
    bool pointer_moved_ = false;
    // In the red of the place menu's highlight.
    platform::ChoiceBox resume_menu_{"ResumeMenu", render::layout::kHighlightColor};
    platform::ChoiceBox end_menu_{"EndMenu", render::layout::kHighlightColor};
    platform::TextPage backlog_page_{"Backlog"};
    platform::TextPage help_page_{"Help"};

    // The screen before the place menu opened, to go back to when it is
    // closed without a choice.
    game::ScreenShot before_menu_;

    std::vector<game::Listening> listening_;
};

}  // namespace comfort
