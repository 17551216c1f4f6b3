// The form description: every control of the window with its place, size,
// colours, fonts and events, in the order the window stacks them.
#include "form/form.hpp"

#include "platform/text/text.hpp"
#include "platform/window/keys.hpp"
#include "render/layout.hpp"

namespace layout = render::layout;

namespace {

// The three bytes run red, green, blue from the top: teal, which is green plus blue, fills only
// the lower two.
constexpr std::uint32_t clBlack = 0x000000;
constexpr std::uint32_t clWhite = 0xFFFFFF;
constexpr std::uint32_t clTeal = 0x008080;
constexpr std::uint32_t clBtnFace = 0xF0F0F0;
constexpr std::uint32_t clWindowText = 0x000000;

// Literals here are UTF-8, while names and captions are held as Shift-JIS, so Japanese text has to
// pass through this first.
platform::Sjis sjis(const char* utf8) { return platform::to_sjis(utf8); }

// Returned by value, so each control owns its copy: the place labels below turn theirs white and
// bold without touching any other control.
platform::Font form_font() {
    platform::Font f;
    f.name = sjis("ＭＳ Ｐゴシック");
    f.height_px = 12;
    f.bold = false;
    f.color = clWindowText;
    return f;
}

void place_label(platform::Label& label, int left, int top, const char* caption) {
    label.set_bounds(left, top, 33, 12);
    label.font = form_font();
    label.auto_size = true;
    label.parent_color = true;
    label.set_caption(platform::Sjis(platform::ascii_sjis(caption)));
}

}  // namespace

// The controls and their handlers must be in place before FormCreate runs, since it works on them.
// Only FormCreate is guarded: an exception from build_form_description leaves the constructor, and
// no form exists. data_dir has been moved from by the time the body runs, so use data_folder_
// there.
TForm1::TForm1(platform::Application& app, std::string data_dir)
    : platform::Form("Form1"), app_(app), data_folder_(std::move(data_dir)) {
    application = &app;
    build_form_description();
    app_.guarded([this] { FormCreate(); });
}

TForm1::~TForm1() = default;

// Meant to run once, from the constructor. The handlers capture this, so the form must stay at one
// address for as long as they can fire.
void TForm1::build_form_description() {
    caption = sjis("Quorvaleのような");
    font = form_font();
    color = clBtnFace;
    border_style = platform::BorderStyle::Dialog;
    key_preview = true;
    // Enable_Dev later raises client_width to 1000, which brings the inspector's controls into
    // view; the rightmost, the images, end at 872 + 105 = 977.
    client_width = layout::kFrameWidth;
    client_height = layout::kFrameHeight;
    set_bounds(0, 0, layout::kFrameWidth, layout::kFrameHeight);

    // The step inspector's labels, outside the client area.
    place_label(Label1, 808, 336, "Label1");
    place_label(Label2, 808, 368, "Label1");
    place_label(Label3, 808, 384, "Label1");
    place_label(Label4, 808, 448, "Label1");
    place_label(Label5, 808, 472, "Label1");
    place_label(Label6, 808, 408, "Label6");
    place_label(Label7, 808, 424, "Label7");
    // The images step down by 104 but are 105 high, so each shares one pixel row with the next:
    // the first covers rows 40 to 144, the second starts at 144.
    Image1.set_bounds(872, 40, 105, 105);
    Image2.set_bounds(872, 144, 105, 105);
    Image3.set_bounds(872, 248, 105, 105);

    DXDraw1.set_bounds(0, 0, layout::kFrameWidth, layout::kFrameHeight);
    DXDraw1.surface_width = layout::kFrameWidth;
    DXDraw1.surface_height = layout::kFrameHeight;
    DXDraw1.tab_order = 0;
    DXDraw1.full_screen = false;

    // Reaches from 816 to 891 and so overlaps Image1, which starts at 872; being added after it,
    // the button lies on top.
    Button2.set_bounds(816, 120, 75, 25);
    Button2.caption = platform::Sjis(platform::ascii_sjis("Button2"));
    Button2.font = form_font();
    Button2.tab_order = 1;

    // Covers DXDraw1 entirely, one pixel over on the right and bottom. What the player sees is
    // therefore PrimaryImage inside this panel, not the display beneath it.
    Panel1.set_bounds(0, 0, layout::kFrameWidth + 1, layout::kFrameHeight + 1);
    Panel1.bevel_inner = platform::Bevel::None;
    Panel1.bevel_outer = platform::Bevel::None;
    Panel1.caption = platform::Sjis(platform::ascii_sjis("Panel1"));
    Panel1.font = form_font();
    Panel1.color = clBlack;
    Panel1.tab_order = 3;

    PrimaryImage.set_bounds(0, 0, layout::kFrameWidth, layout::kFrameHeight);
    // The order must match the look, talk and move items of DXImageList1: Draw_CmdBar paints them
    // by the same index i, and a swap here would put a click area over another command's picture.
    platform::Image* command_areas[] = {&BtnLook, &BtnTalk, &BtnMove};
    for (int i = 0; i < 3; ++i) {
        const platform::Rect area = layout::command_area(i);
        command_areas[i]->set_bounds(area.left, area.top, area.width(), area.height());
        command_areas[i]->cursor = platform::CursorKind::Hand;
    }

    Panel2.set_bounds(layout::kMenu.left, layout::kMenu.top, layout::kMenu.width(), layout::kMenu.height());
    Panel2.bevel_inner = platform::Bevel::Raised;
    Panel2.bevel_outer = platform::Bevel::None;
    Panel2.bevel_width = 7;
    Panel2.caption = platform::Sjis(platform::ascii_sjis("Panel2"));
    Panel2.font = form_font();
    Panel2.color = clBlack;
    Panel2.flat = true;
    Panel2.tab_order = 0;
    Panel2.visible = false;

    const char* place_names[] = {" 実験室", " 発令所", " 自販機前", " 学校前"};
    // Runs in step with place_names and counts from 0, whereas places are numbered from 1: index 0
    // is Basho1.
    platform::Label* place_labels[] = {&Basho1, &Basho2, &Basho3, &Basho4};
    for (int i = 0; i < 4; ++i) {
        platform::Label& label = *place_labels[i];
        const platform::Rect at = layout::menu_label(i);
        label.set_bounds(at.left, at.top, at.width(), at.height());
        label.auto_size = false;
        label.caption = sjis(place_names[i]);
        // The whole font is assigned first; doing it after the next three lines would undo them.
        label.font = form_font();
        label.font.color = clWhite;
        label.font.height_px = layout::kMenuLabelHeight;
        label.font.bold = true;
        label.cursor = platform::CursorKind::Hand;
        label.color = clBlack;
        // The other labels take Panel2's colour, which is black too, so the four look alike only
        // while both colours agree.
        label.parent_color = i != 0;  // Basho1 has a black of its own
    }
    // Laid out and wired like the others, so showing it later takes no more than the visible flag.
    Basho4.visible = false;

    PanelQuiz.set_bounds(layout::kQuizPanel.left, layout::kQuizPanel.top, layout::kQuizPanel.width(),
                         layout::kQuizPanel.height());
    PanelQuiz.bevel_outer = platform::Bevel::None;
    PanelQuiz.bevel_inner = platform::Bevel::None;
    PanelQuiz.caption.clear();
    PanelQuiz.color = clTeal;
    PanelQuiz.tab_order = 2;
    PanelQuiz.visible = false;
    Button1.set_bounds(layout::kQuizButton.left, layout::kQuizButton.top, layout::kQuizButton.width(),
                       layout::kQuizButton.height());
    Button1.caption = sjis("クイズはまだで～す");
    Button1.font = form_font();
    Button1.tab_order = 0;

    // Stacking, bottom to top.
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7,
                                                   &Image1, &Image2, &Image3, &DXDraw1, &Button2, &Panel1, &PanelQuiz})
        add_child(*c);
    // PrimaryImage goes in first, at the bottom; added later, it would cover the command areas and
    // the place menu.
    for (platform::Control* c :
         std::initializer_list<platform::Control*>{&PrimaryImage, &BtnLook, &BtnTalk, &BtnMove, &Panel2})
        Panel1.add_child(*c);
    for (platform::Control* c : place_labels) Panel2.add_child(*c);
    PanelQuiz.add_child(Button1);

    DXTimer1.interval_ms = 300;
    DXTimer1.active_only = true;
    app_.add_timer(DXTimer1);

    // The image list: items by index, none transparent.
    auto item = [](const char* item_name, int w, int h, std::uint32_t key) {
        platform::ImageListItem it;
        it.name = sjis(item_name).bytes();
        it.pattern_width = w;
        it.pattern_height = h;
        it.transparent = false;
        it.transparent_color = key;
        return it;
    };
    // Items are picked by position, not by name: Draw_Top takes index 0 and Draw_CmdBar three in a
    // row from kFirstCommandItem. Keep the order when adding one.
    DXImageList1.items = {item("Top", 800, 60, clBlack), item("下パネル", 800, 190, 0xC0C0C0),
                          item("look", 150, 60, clBlack), item("talk", 150, 60, clBlack),
                          item("move", 150, 60, clBlack)};

    // Events.
    on_click = [this] { FormClick(); };
    on_key_down = [this](int key) {
        // A ring's keys (the writer's F5) come before the original's.
        if (hooks.key(key)) return;
        FormKeyDown(key);
    };
    // The display comes up before the hooks hear of it, so that they find the pictures made;
    // closing runs the other way round, hooks first, while the pictures still exist.
    on_show = [this] {
        DXDraw1.initialize();
        hooks.shown();
    };
    on_close = [this] {
        hooks.closing();
        DXDraw1.finalize();
    };
    DXDraw1.on_initialize = [this] { DXDraw1Initialize(); };
    DXDraw1.on_initialize_surface = [this] { DXDraw1InitializeSurface(); };
    DXDraw1.on_finalize = [this] { DXDraw1Finalize(); };
    DXDraw1.on_click = [this] { DXDraw1Click(); };
    // Panel1 and PrimaryImage lie over DXDraw1 and would take its clicks, so all three share one
    // handler.
    Panel1.on_click = [this] { DXDraw1Click(); };
    PrimaryImage.on_click = [this] { DXDraw1Click(); };
    DXTimer1.on_timer = [this] {
        DXTimer1Timer();
        hooks.started();
    };
    BtnLook.on_click = [this] { BtnLookClick(); };
    BtnTalk.on_click = [this] { BtnTalkClick(); };
    BtnMove.on_click = [this] { BtnMoveClick(); };
    Basho1.on_click = [this] { Basho1Click(); };
    Basho2.on_click = [this] { Basho2Click(); };
    Basho3.on_click = [this] { Basho3Click(); };
    Basho4.on_click = [this] { Basho4Click(); };
    Basho1.on_mouse_move = [this](int, int) { Basho1MouseMove(); };
    Basho2.on_mouse_move = [this](int, int) { Basho2MouseMove(); };
    Basho3.on_mouse_move = [this](int, int) { Basho3MouseMove(); };
    Basho4.on_mouse_move = [this](int, int) { Basho4MouseMove(); };
    Button1.on_click = [this] { Button1Click(); };
    Button2.on_click = [this] { Button2Click(); };
}

// Searches the whole control tree, hidden controls included, with a stack instead of recursion.
// The last child added is looked at first, so of two controls with one name in the same parent the
// upper one is found. For "Basho1" it goes through PanelQuiz and Button1, then Panel1, Panel2 and
// Basho4 down to Basho1.
platform::Control* TForm1::find_control(const std::string& wanted) {
    if (wanted == name) return this;
    std::vector<platform::Control*> pending(children().begin(), children().end());
    while (!pending.empty()) {
        platform::Control* c = pending.back();
        pending.pop_back();
        if (c->name == wanted) return c;
        pending.insert(pending.end(), c->children().begin(), c->children().end());
    }
    return nullptr;
}

// Gives a reference into Stages, not a copy. Places count from 1, and progress must already name a
// valid stage and place. Reload_Data overwrites stage 1 in place, so a reference kept across it
// sees the new script.
TBasho& TForm1::current_place() { return Stages[progress.StageNo].Basho[progress.BashoNo]; }

// No change means no repaint. The flag is set before the repaint is asked for, so the area is
// drawn in its new state.
void TForm1::set_shown(platform::Control& control, bool shown) {
    if (control.visible == shown) return;
    control.visible = shown;
    const platform::Point at = control.client_origin();
    // Nested controls have positions relative to their parent, hence client_origin. The clip drops
    // what lies outside the window: Panel1, one pixel larger than the frame, is cut back to it,
    // and a control wholly outside asks for no repaint.
    const platform::Rect area = platform::Rect::of_size(at.x, at.y, control.width, control.height)
                                    .intersect({0, 0, client_width, client_height});
    if (!area.empty()) app_.repaint(area);
}
