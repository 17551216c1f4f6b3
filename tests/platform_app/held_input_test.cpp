// Input around the form: the filter that sees it first, input held while a
// handler runs, and the error dialog that holds all input until closed.
#include <gtest/gtest.h>

#include "headless_app.hpp"
#include "platform/error.hpp"
#include "platform/widgets/choice_box.hpp"
#include "platform/widgets/text_page.hpp"
#include "platform/window/keys.hpp"

namespace {

using platform::InputEvent;
using platform::InputKind;

struct Buttons : HeadlessApp {
    Buttons() {
        a.set_bounds(0, 0, 100, 100);
        b.set_bounds(200, 0, 100, 100);
        form.add_child(a);
        form.add_child(b);
        b.on_click = [this] { log.push_back("b"); };
        form.key_preview = true;
        form.on_key_down = [this](int key) { log.push_back("key " + std::to_string(key)); };
    }
    platform::Control a{"a"};
    platform::Control b{"b"};
};

bool is_enter(const InputEvent& e) { return e.kind == InputKind::Key && e.key == platform::keys::kEnter; }

TEST(HeldInput, InputDuringAHandlerWaitsForItsEndExceptWhatItTakes) {
    Buttons h;
    // While a's handler runs, a click on b, Enter and Esc come in.
    h.backend->on_pump = [&](platform::Application& app) {
        app.mouse_click(250, 50);
        app.key_down(platform::keys::kEnter);
        app.key_down(platform::keys::kEscape);
    };
    bool took = false;
    h.a.on_click = [&] {
        h.log.push_back("a starts");
        took = h.app.take_held_input(is_enter);
        h.backend->on_pump = nullptr;
        EXPECT_FALSE(h.app.take_held_input(is_enter));  // used up once
        h.log.push_back("a ends");
    };
    int settled = 0;
    const platform::Listening settling =
        h.app.after_handlers.listen([&] { h.log.push_back("settled " + std::to_string(++settled)); });
    h.app.mouse_click(50, 50);
    EXPECT_TRUE(took);
    EXPECT_EQ(h.log,
              (std::vector<std::string>{"a starts", "a ends", "settled 1", "b", "settled 2", "key 27", "settled 3"}));
}

TEST(HeldInput, TheFilterSeesEverythingFirstAndTakesWhatItWants) {
    Buttons h;
    std::vector<std::string> seen;
    const platform::Listening filter = h.app.input_filter.listen([&](const InputEvent& e) {
        seen.push_back(std::to_string(static_cast<int>(e.kind)));
        return e.kind == InputKind::Wheel || (e.kind == InputKind::Key && e.alt);
    });
    h.app.mouse_click(250, 50);
    h.app.right_click(250, 50);
    h.app.mouse_wheel(-1);
    h.app.key_down(platform::keys::kEnter, true);
    h.app.key_down(platform::keys::kEnter);
    h.app.close_requested();
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "1", "3", "4", "4", "5"}));
    EXPECT_EQ(h.log, (std::vector<std::string>{"b", "key 13"}));
    EXPECT_TRUE(h.form.closed());
}

struct DialogBackend : platform::HeadlessBackend {
    bool draws_error_dialogs() const override { return true; }
};

TEST(ErrorDialog, HoldsAllInputUntilClosedAndIsDrawnInTheWindow) {
    auto owned = std::make_unique<DialogBackend>();
    DialogBackend& backend = *owned;
    platform::Application app(std::move(owned));
    platform::Form form("Form");
    form.color = 0x101010;
    app.set_main_form(form);
    platform::Control button("button");
    button.set_bounds(0, 0, 800, 600);
    form.add_child(button);
    int clicks = 0;
    button.on_click = [&] {
        if (++clicks == 1) throw platform::Error("back1.bmp: the file does not exist");
    };
    // Reported before the window shows: shown once it does.
    app.report_error("scene1.txt: the file ends early");
    std::vector<std::string> seen;
    std::uint32_t title_bar = 0;
    backend.on_pump = [&](platform::Application& a) {
        // The dialog's box lies in the middle of the window.
        title_bar = a.window_picture().pixel(400, 300 - 60) & 0xFFFFFF;
        a.mouse_click(10, 10);  // beside the dialog: taken, not the button's
        a.key_down(platform::keys::kSpace);
        seen.push_back("pumped");
    };
    testing::internal::CaptureStderr();
    app.show_main_form();
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_NE(title_bar, 0x101010u);
    app.mouse_click(10, 10);  // the button's handler fails: a second dialog
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(app.errors().size(), 2u);
    EXPECT_NE(printed.find("back1.bmp: the file does not exist"), std::string::npos);
    EXPECT_TRUE(backend.shown_errors.empty());  // nothing asked of the system
    EXPECT_EQ(form.children().size(), 1u);      // the dialog is gone again
}

TEST(Overlays, AChoiceBoxAndATextPageMoveAsAsked) {
    platform::ChoiceBox box("box", 0xFF0000);
    box.set_choices({platform::Sjis("a"), platform::Sjis("b"), platform::Sjis("c")}, 400, 300);
    EXPECT_EQ(box.highlighted(), 0);
    box.move_highlight(-1);  // round to the last
    EXPECT_EQ(box.highlighted(), 2);
    box.move_highlight(2);
    EXPECT_EQ(box.highlighted(), 1);
    const platform::Rect last = box.choice_rect(2);
    EXPECT_EQ(box.choice_at(last.left + 1, last.bottom - 1), 2);
    EXPECT_EQ(box.choice_at(box.box().left - 1, last.top), -1);
    box.set_highlighted(-1);  // nothing there: the highlight stays
    EXPECT_EQ(box.highlighted(), 1);

    platform::TextPage page("page");
    std::vector<platform::Sjis> lines;
    for (int i = 0; i < 40; ++i) lines.push_back(platform::Sjis("line " + std::to_string(i)));
    page.set_page({0, 0, 400, 300}, platform::Sjis("title"), lines, platform::Font{});
    ASSERT_LT(page.rows_shown(), 40);
    EXPECT_EQ(page.first_row(), 40 - page.rows_shown());  // opens at the newest
    EXPECT_FALSE(page.scroll(1));                         // past the end
    EXPECT_TRUE(page.scroll(-1000));
    EXPECT_EQ(page.first_row(), 0);
    EXPECT_TRUE(page.scroll(-1));  // at the top it stays
}

}  // namespace
