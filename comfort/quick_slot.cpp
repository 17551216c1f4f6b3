// F6 and F9: the quick save and load, each seen (a notice in the picture)
// and heard (when speech is on); a quick load can be undone with ←, since a
// stray F9 sits beside F10 and F11.
#include "comfort/comfort.hpp"

namespace comfort {

namespace {

void tell(Signs& signs, Reading& reading, const char* utf8) {
    signs.notice(utf8);
    reading.say(utf8);
}

}  // namespace

void Comfort::quick_save() {
    if (!play_begun_ || rollback_.history().empty() || scenario_.empty()) return;
    save_slot(kQuickSlot);
    tell(*signs_, *reading_, "クイックセーブしました");
}

void Comfort::quick_load() {
    if (!play_begun_ && open_ != Overlay::Resume) return;
    if (!read_slot(kQuickSlot)) {
        tell(*signs_, *reading_, "クイックセーブはまだありません");
        return;
    }
    if (load_slot(kQuickSlot, /*keep_rollback=*/true))
        tell(*signs_, *reading_, "クイックロードしました（← で戻れます）");
}

}  // namespace comfort
