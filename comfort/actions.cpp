/*
 * Holds the table that ties each player action to its keys and help text, and answers questions
 * from it. is_key_of finds the action's row through row_of and tests the event against that row's
 * keys with matches. help_lines and keys_for_the_game walk the whole table instead, one joining
 * the help texts into lines, the other merging the keys into one entry per code. The table is
 * const and nothing else is kept between calls, so they may come in any order once static
 * initialization has built it.
 */
#include "comfort/actions.hpp"

#include <algorithm>

#include "platform/window/keys.hpp"

namespace comfort {

namespace keys = platform::keys;

namespace {

// The rows below count on from this code, so kNumPad1 + 1 and kNumPad1 + 2 have to be the numpad's
// 2 and 3.
constexpr int kNumPad1 = keys::kNumpad0 + 1;
constexpr Key::Alt kWithout = Key::Alt::Without;
constexpr Key::Alt kWith = Key::Alt::With;

// clang-format off
const std::vector<ActionRow> kRows = {
    {Action::Advance, "advance", {{keys::kEnter, kWithout}, {keys::kSpace}, {keys::kPageDown}},
     "a click on the picture; the wheel turned towards the player", "a tap",
     "Enter / Space / Page Down / ホイール手前 … 次へ（画面のクリックと同じ）", false, ""},
    {Action::Look, "look", {{'1'}, {kNumPad1}}, "a click on the command", "a tap on the command",
     "1 / 2 / 3 … 見る / 話す / 移動", false, ""},
    {Action::Talk, "talk", {{'2'}, {kNumPad1 + 1}}, "a click on the command", "a tap on the command", "", false, ""},
    {Action::Move, "move", {{'3'}, {kNumPad1 + 2}}, "a click on the command", "a tap on the command", "", false, ""},
    {Action::PlaceMenu, "place-menu", {{keys::kUp}, {keys::kDown}, {keys::kEnter, kWithout}, {keys::kBackspace},
     {keys::kEscape}}, "a click on a place; the right button closes it", "a tap on a place; a long press closes it",
     "移動の場所選び: ↑↓ で選んで Enter、Backspace / Esc / 右クリックで閉じる", false, ""},
    {Action::Menu, "menu", {{'M'}}, "the right button", "a long press",
     "右クリック / M … メニュー（セーブ、ロード、スキップ、オート、設定、はじめから、終わる）", false, ""},
    {Action::QuickSave, "quick-save", {{keys::kF6}}, "", "", "F6 … クイックセーブ", false, ""},
    {Action::QuickLoad, "quick-load", {{keys::kF9}}, "", "", "F9 … クイックロード", true, ""},
    {Action::RollBack, "roll-back", {{keys::kLeft}}, "", "", "← / → … 一つ前の場面に戻る / 進む（100 場面まで）",
     false, ""},
    {Action::RollForward, "roll-forward", {{keys::kRight}}, "", "", "", false, ""},
    {Action::Skip, "skip", {{'S'}}, "", "", "S … スキップ（読んだ台詞を飛ばす）", false, ""},
    {Action::SkipHeld, "skip-held", {{keys::kControl}}, "", "", "Ctrl を押している間もスキップ", true, ""},
    {Action::Auto, "auto", {{'A'}}, "", "", "A … オート", true, ""},
    {Action::HidePanel, "hide-panel", {{'H'}}, "the middle button", "", "H / 中ボタン … 台詞の枠を隠す（何か押すと戻る）",
     false, ""},
    {Action::Backlog, "backlog", {{keys::kPageUp}}, "the wheel turned away from the player", "a swipe down",
     "Page Up / ホイール奥 … これまでの台詞（Esc、右クリック、Enter で閉じる）", false, ""},
    {Action::FullScreen, "full-screen", {{keys::kF11}, {keys::kEnter, kWith}}, "", "",
     "F11 / Alt+Enter … フルスクリーン（そのまま続く）", false, ""},
    {Action::OriginalFullScreen, "original-full-screen", {{keys::kF4}}, "", "",
     "F4 … 元のフルスクリーン切り替え（場所 1 からやり直し）", false, ""},
    {Action::Close, "close", {{keys::kEscape}}, "the right button", "a long press",
     "Esc … 開いているもの（場所選び、メニュー、台詞、ヘルプ）を閉じる", false, ""},
    {Action::Quit, "quit", {{keys::kEscape}}, "the window's close button", "",
     "Esc / ウィンドウを閉じる … 何も開いていなければ保存して終わる（次回つづきから）", false, ""},
    {Action::Speech, "speech", {{'V'}}, "", "", "V … 読み上げ（オン / オフ）", false, ""},
    {Action::Help, "help", {{keys::kF1}}, "", "",
     "F1 … このヘルプ（クリックかキーで閉じる。F11 と Alt+Enter はそのまま効く）", false, ""},
};
// clang-format on

bool matches(const Key& key, const platform::InputEvent& e) {
    if (e.kind != platform::InputKind::Key || e.key != key.code) return false;
    switch (key.alt) {
    case Key::Alt::Without:
        return !e.alt;
    case Key::Alt::With:
        return e.alt;
    // Alt is ignored here: a key given by its code alone, such as {keys::kF6}, has Any by default.
    case Key::Alt::Any:
        break;
    }
    return true;
}

}  // namespace

std::span<const ActionRow> actions() { return kRows; }

const ActionRow& row_of(Action action) {
    for (const ActionRow& row : kRows)
        if (row.action == action) return row;
    // Reached only for an action with no row. Each enumerator has one, but a new one left out of
    // kRows would be answered as Advance.
    return kRows.front();
}

// A key may belong to several actions: Escape matches PlaceMenu, Close and Quit alike, so a match
// alone does not tell which of them applies.
bool is_key_of(Action action, const platform::InputEvent& e) {
    const ActionRow& row = row_of(action);
    return std::any_of(row.keys.begin(), row.keys.end(), [&](const Key& key) { return matches(key, e); });
}

std::vector<std::string> help_lines() {
    std::vector<std::string> lines;
    for (const ActionRow& row : kRows) {
        const std::string help = row.help;
        if (help.empty()) continue;
        // Skip starts a line, then SkipHeld and Auto are appended to it, so three rows give one
        // line and the order of kRows matters. The check for an empty list lets a first row marked
        // same_line start its own line, since back() needs an element.
        if (row.same_line && !lines.empty())
            lines.back() += "　" + help;
        else
            lines.push_back(help);
    }
    return lines;
}

std::vector<GameKey> keys_for_the_game() {
    std::vector<GameKey> out;
    for (const ActionRow& row : kRows)
        for (const Key& key : row.keys) {
            const GameKey::Alt alt = key.alt == Key::Alt::Without ? GameKey::Alt::Without
                                     : key.alt == Key::Alt::With  ? GameKey::Alt::With
                                                                  : GameKey::Alt::Either;
            // Merges the rows that share a code. Enter goes in as Without from Advance, stays so
            // at PlaceMenu, and becomes Either when FullScreen brings it with Alt. Once Either, an
            // entry never narrows again.
            auto same = std::find_if(out.begin(), out.end(), [&](const GameKey& k) { return k.key == key.code; });
            if (same == out.end())
                out.push_back({key.code, alt});
            else if (same->alt != alt)
                same->alt = GameKey::Alt::Either;
        }
    std::sort(out.begin(), out.end(), [](const GameKey& a, const GameKey& b) { return a.key < b.key; });
    return out;
}

}  // namespace comfort
