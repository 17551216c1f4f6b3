#pragma once
// The menu at the start of a game that has a save: above its choices, what
// the player would go back to (the story's title, the picture of the saved
// step, its place and the time it was saved).
#include <string>

#include "comfort/save_file.hpp"
#include "platform/pictures/surface.hpp"
#include "platform/widgets/choice_box.hpp"
#include "render/layout.hpp"

namespace comfort {

class ResumeMenu : public platform::ChoiceBox {
public:
    // How far below the window's middle the choices are centred: つづきから
    // and はじめから stay where the menu had them before ロード and 設定
    // joined them, so that a click keeps choosing what it always did. The
    // card stands above them.
    static constexpr int kDrop = 40;

    ResumeMenu() : ChoiceBox("ResumeMenu", render::layout::kHighlightColor) {}

    struct Card {
        platform::Sjis title;  // empty: none
        platform::Surface picture;
        platform::Sjis place;
        platform::Sjis time;
    };
    void set_card(Card card) { card_ = std::move(card); }
    void clear_card() { card_ = {}; }
    bool has_card() const { return !card_.picture.empty() || !card_.place.empty(); }
    void paint(platform::Surface& target, int x, int y, const platform::Rect& clip) const override;

private:
    Card card_;
};

// A save's time as the menus show it (2026-12-17 18:30), and its picture.
platform::Sjis date_of(const std::string& iso);
platform::Surface picture_of(const Thumbnail& thumbnail);

}  // namespace comfort
