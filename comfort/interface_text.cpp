/*
 * Turns the Japanese phrases of the game's own screens into the interface's language, using the
 * Japanese text itself as the key. A constant table pairs each phrase with its English, and the
 * lookup walks it from the top, handing back the phrase it was given when it finds no pair. The
 * language is settled beforehand: Comfort::ui takes the one that fits the story's language, lets
 * the player's setting override it, and passes the result to the lookup.
 */
#include "comfort/interface_text.hpp"

#include <iterator>

namespace comfort {

namespace {

struct Phrase {
    // The key, compared whole: a line break, a full-width space or a `{}` in it has to stand
    // exactly as in the phrase asked for. When a screen's wording changes, this has to change with
    // it, or the English is no longer found.
    const char* japanese;
    const char* english;
};

// Short enough for the boxes the Japanese fills.
constexpr Phrase kCatalogue[] = {
    // The game menu.
    {"続ける", "Continue"},
    {"セーブ", "Save"},
    {"ロード", "Load"},
    {"スキップ", "Skip"},
    {"オート", "Auto"},
    {"これまでの台詞", "Backlog"},
    {"設定", "Settings"},
    {"はじめから", "New game"},
    {"終わる", "Quit"},
    {"つづきから", "Go on"},
    // The confirmations.
    {"はい", "Yes"},
    {"いいえ", "No"},
    {"はじめからやり直しますか？\n今の進み具合はオートセーブに残りません。",
     "Start a new game?\nWhere you are now is not kept in the auto-save."},
    {"ゲームを終わりますか？\n続きは保存され、次回つづきから遊べます。",
     "Quit the game?\nIt is saved, and goes on from here next time."},
    {"スロット {} に上書きしますか？", "Save over slot {}?"},
    {"セーブしていない進み具合は失われます。\nロードしますか？", "What you played since the last save is lost.\nLoad?"},
    // The save and load screens.
    {"クイック", "Quick"},
    {"イベント", "Event"},
    {"（空き）", "(empty)"},
    {"矢印で選んで Enter、Esc / 右クリックで戻る", "Arrows to choose, Enter; Esc / right click: back"},
    // The settings.
    {"オン", "on"},
    {"オフ", "off"},
    {"元の速さ", "original"},
    {"速い", "fast"},
    {"瞬間", "at once"},
    {"{} 秒", "{} s"},
    {"その他", "other"},
    {"文字の速さ", "Text speed"},
    {"オートの待ち時間", "Auto-forward delay"},
    {"未読もスキップ", "Skip unread lines"},
    {"フルスクリーン（F11）", "Full screen (F11)"},
    {"ウィンドウの大きさ", "Window size"},
    {"読み上げ（V）", "Read aloud (V)"},
    {"読み上げ先", "Read to"},
    {"クリップボード", "clipboard"},
    {"音声", "voice"},
    {"高コントラストの枠", "High-contrast panel"},
    {"大きな文字", "Large text"},
    {"場面のワイプ", "Scene wipe"},
    {"言語", "Language"},
    {"画面の言葉", "Interface"},
    {"物語の言葉", "the story's own"},
    {"物語に合わせる", "as the story"},
    {"日本語", "Japanese"},
    {"閉じる", "Close"},
    {"↑↓ で選び ←→ で変える。Esc / 右クリックで戻る",
     "Up/Down to choose, Left/Right to change; Esc / right click: back"},
    // The help.
    {"操作", "Controls"},
    {"Enter / Space / Page Down / ホイール手前 … 次へ（画面のクリックと同じ）",
     "Enter / Space / Page Down / wheel toward you ... go on (as a click on the picture)"},
    {"1 / 2 / 3 … 見る / 話す / 移動", "1 / 2 / 3 ... look / talk / move"},
    {"移動の場所選び: ↑↓ で選んで Enter、Backspace / Esc / 右クリックで閉じる",
     "Place menu: Up/Down to choose, Enter; Backspace / Esc / right click to close"},
    {"右クリック / M … メニュー（セーブ、ロード、スキップ、オート、設定、はじめから、終わる）",
     "Right click / M ... menu (save, load, skip, auto, settings, new game, quit)"},
    {"F6 … クイックセーブ　F9 … クイックロード", "F6 ... quick save   F9 ... quick load"},
    {"← / → … 一つ前の場面に戻る / 進む（100 場面まで）", "Left / Right ... one step back / forward (up to 100)"},
    {"S … スキップ（読んだ台詞を飛ばす）　Ctrl を押している間もスキップ　A … オート",
     "S ... skip lines already read (also while Ctrl is held)   A ... auto-forward"},
    {"H / 中ボタン … 台詞の枠を隠す（何か押すと戻る）",
     "H / middle button ... hide the message panel (any input shows it)"},
    {"Page Up / ホイール奥 … これまでの台詞（Esc、右クリック、Enter で閉じる）",
     "Page Up / wheel away ... the backlog (Esc, right click or Enter closes it)"},
    {"F11 / Alt+Enter … フルスクリーン（そのまま続く）", "F11 / Alt+Enter ... full screen (the game goes on)"},
    {"F4 … 元のフルスクリーン切り替え（場所 1 からやり直し）",
     "F4 ... the original's full screen (place 1 is entered again)"},
    {"Esc … 開いているもの（場所選び、メニュー、台詞、ヘルプ）を閉じる",
     "Esc ... close what is open (place menu, menu, backlog, help)"},
    {"Esc / ウィンドウを閉じる … 何も開いていなければ保存して終わる（次回つづきから）",
     "Esc / closing the window ... with nothing open, save and quit (go on next time)"},
    {"V … 読み上げ（オン / オフ）", "V ... read aloud (on / off)"},
    {"F1 … このヘルプ（クリックかキーで閉じる。F11 と Alt+Enter はそのまま効く）",
     "F1 ... this help (a click or a key closes it; F11 and Alt+Enter still work)"},
};

}  // namespace

// A `{}` comes back as it stands, for the caller to fill: "{} 秒" gives "{} s" in English. The
// result is a copy, so it may outlive the view passed in.
std::string interface_text(std::string_view japanese, InterfaceLanguage language) {
    if (language == InterfaceLanguage::English)
        for (const Phrase& p : kCatalogue)
            if (japanese == p.japanese) return p.english;
    // Reached for Japanese, which needs no lookup, and for a phrase without an entry, which then
    // shows in Japanese rather than as a blank.
    return std::string(japanese);
}

InterfaceLanguage interface_for(const std::string* story_language) {
    // Null means that no translation is shown, and counts as Japanese. Otherwise the tag is
    // compared exactly: "ja" gives Japanese, while "en" and "fr" both give English.
    return story_language && *story_language != "ja" ? InterfaceLanguage::English : InterfaceLanguage::Japanese;
}

}  // namespace comfort
