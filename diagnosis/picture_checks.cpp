// The pictures: which ones the game will load, step by step, and whether
// they are there, readable and of a size that shows as meant.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "diagnosis/layout_checks.hpp"
#include "diagnosis/scan.hpp"
#include "platform/data_folder.hpp"
#include "platform/file_lookup.hpp"
#include "platform/pictures/bitmap.hpp"
#include "scenario/data_folder.hpp"
#include "scenario/loader.hpp"

namespace check::detail {

namespace {

namespace fs = std::filesystem;

// The outcome of one attempt to load a file. The defaults describe a file that is not there, so a
// loader can return it untouched for that case. The size, format and flags mean something only
// when `state` is Ok; otherwise the width and height stay 0.
struct Picture {
    enum State { Ok, Missing, Unreadable } state = Missing;
    std::string problem;  // why it cannot be read
    int width = 0;
    int height = 0;
    platform::PixelFormat format = platform::PixelFormat::Xrgb32;
    bool png = false;
    bool has_alpha = false;  // its own transparency, which serves as a character's mask
    // For an 8-bit picture: whether each stored value is the grey level it
    // shows, as a mask's must be (a 1- or 4-bit picture, or a colour
    // palette, stores other values than it shows).
    bool values_are_grey = true;
};

// Compares the shown colour of each pixel with its stored byte repeated in the three colour
// channels: a stored 0x80 must show as 0x808080. The top byte of the palette entry is masked off
// first. Palette entries that no pixel uses are not looked at, so an odd colour there does no
// harm. Formats other than 8-bit give false at once.
bool values_are_grey(const platform::Bitmap& b) {
    if (b.format() != platform::PixelFormat::Indexed8) return false;
    for (int y = 0; y < b.height(); ++y) {
        const std::uint8_t* row = b.scanline(y);
        for (int x = 0; x < b.width(); ++x)
            if ((b.palette()[row[x]] & 0xFFFFFFu) != row[x] * 0x010101u) return false;
    }
    return true;
}

// Each file is looked up and decoded once, however many steps name it.
class PictureCache {
public:
    // Names are appended to the folder as it stands, so it must already end in a separator.
    explicit PictureCache(std::string data_dir) : data_dir_(std::move(data_dir)) {}

    // The reference stays good while more pictures are loaded, because a std::map does not move
    // its entries on insertion. check_mask relies on this: it holds the character while it fetches
    // the mask.
    const Picture& get(const std::string& name) {
        const std::string path = platform::resolve_path(data_dir_ + name);
        auto [it, fresh] = pictures_.try_emplace(path);
        // The entry is keyed by the resolved path, so two spellings that resolve to one path share
        // it. A failed load is kept as well, and is not tried again.
        if (fresh) it->second = load(path);
        return it->second;
    }
    // The same path that get() files the picture under, so that faults can be counted per file
    // instead of per spelling.
    std::string key(const std::string& name) const { return platform::resolve_path(data_dir_ + name); }

private:
    static Picture load(const std::string& path) {
        Picture p;
        std::error_code ec;
        // A link that goes round in a loop is there, and unreadable.
        if (!fs::exists(fs::symlink_status(path, ec))) return p;
        // Unlike the test above, this follows links, so a link to a folder is reported as a
        // folder.
        const fs::file_status status = fs::status(path, ec);
        // Set before the decoder runs: if load_file throws, the state is already right and the
        // handler has only to fill in the reason.
        p.state = Picture::Unreadable;
        if (fs::is_directory(status)) {
            p.problem = "it is a folder";
            return p;
        }
        try {
            const platform::Bitmap bitmap = platform::Bitmap::load_file(path);
            p.state = Picture::Ok;
            p.width = bitmap.width();
            p.height = bitmap.height();
            p.format = bitmap.format();
            p.has_alpha = bitmap.has_alpha();
            p.values_are_grey = values_are_grey(bitmap);
            std::uint8_t head[8] = {};
            // The signature serves only the wording of the mask report, which calls a colour PNG
            // by that name. A file that cannot be opened again or is shorter than eight bytes just
            // leaves `png` false; the picture itself stays Ok.
            if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
                p.png = std::fread(head, 1, sizeof head, f) == sizeof head && platform::is_png(head, sizeof head);
                std::fclose(f);
            }
        } catch (const std::exception& e) {
            p.problem = e.what();
        }
        return p;
    }

    std::string data_dir_;
    std::map<std::string, Picture> pictures_;
};

// Why the game refuses to read the name for where it leads, in the game's
// order: what the name says, then (for a regular file only; anything else
// is refused for what it is) where its links lead.
std::string refused(const std::string& data_dir, const std::string& name) {
    // An empty result means the name is not refused here, not that the picture can be read. What
    // the name says is judged before the disk is touched.
    if (std::string why = platform::why_name_leaves(name); !why.empty()) return why;
    try {
        const std::string path = platform::resolve_path(data_dir + name);
        platform::refuse_unless_regular(path, path, "picture file");
    } catch (const std::exception&) {
        // An exception here is not turned into a refusal. The empty result lets the caller go on
        // to the lookup, which reports the file as missing or unreadable in its own words.
        return {};
    }
    return platform::why_outside(data_dir, name);
}

std::string size_of(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }
std::string size_of(const Picture& p) { return size_of(p.width, p.height); }

// Which of the tests in use() a picture gets once it has been read.
enum class Role { Background, Character, Window };

// Walks the steps in order and carries two things from one to the next: the background last read
// at each place, against which characters are measured, and the faults already reported. It keeps
// references to the read and the report, so both must outlive it.
class PictureChecks {
public:
    PictureChecks(const ScenarioRead& read, Report& report) : read_(read), report_(report), cache_(read.data_dir) {}

    // The order of the steps matters: a character is compared with the background recorded before
    // it, and a fault of a file is reported at the first step that names it.
    void run() {
        for (const StepAt& at : read_.steps) check_step(at);
    }

private:
    void check_step(const StepAt& at) {
        const int line_count = static_cast<int>(read_.lines.size());
        const auto has = [&](const Field& f) { return at.first_line + f.step_line < line_count; };
        const TStep& step = step_of(read_, at);
        const int place = scenario::kFileScripts[at.script].place;

        // An entry step is judged by its own rules: its background matters even when it is empty,
        // and its first character is looked at in one place only. The other picture fields of such
        // a step are not checked.
        if (is_entry_step(at)) {
            if (has(kBackField)) check_entry_background(at, step.BackBMP, place);
            if (place == kAfterQuizPlace && has(kChara1Field) && !step.Chara1BMP.empty())
                use(at, kChara1Field, step.Chara1BMP, Role::Character, place);
            return;
        }
        // Leaving here also keeps the background of this step out of `backgrounds_`, so it cannot
        // be held against later characters.
        if (!is_arrival(at.script) && at.slot == kStepsPerScript) return;  // never played
        // The background comes first on purpose: use() records it, and the characters after it are
        // then compared with the background of their own step instead of the one before.
        const struct {
            const Field& field;
            const std::string& name;
            Role role;
        } fields[] = {
            {kBackField, step.BackBMP, Role::Background},    {kChara1Field, step.Chara1BMP, Role::Character},
            {kChara2Field, step.Chara2BMP, Role::Character}, {kWin1Field, step.Win1BMP, Role::Window},
            {kWin2Field, step.Win2BMP, Role::Window},
        };
        // Text that names_picture turns down is not looked up, so it gives no report of a missing
        // file here.
        for (const auto& f : fields)
            if (has(f.field) && names_picture(f.name)) use(at, f.field, f.name, f.role, place);
    }

    // An empty name records nothing in `backgrounds_`. If no other step has set a background for
    // this place, its characters are not compared with one.
    void check_entry_background(const StepAt& at, const std::string& name, int place) {
        if (!name.empty()) {
            use(at, kBackField, name, Role::Background, place);
        } else if (place == kAllClearPlace || place == kAfterQuizPlace) {
            // In these two places the load is attempted even without a name and fails, hence an
            // error; elsewhere the old picture stays on the screen, which is a warning.
            add_at(report_, read_, at.first_line, 0, Severity::Error,
                   "the first step of " + script_title(at.script) +
                       " names no background: the game loads one all the same, from the data folder itself, "
                       "and fails");
        } else {
            add_at(report_, read_, at.first_line, 0, Severity::Warning,
                   "the first step of " + script_title(at.script) +
                       " names no background: the picture of the place before stays, and later steps "
                       "without a background of their own fail to load one");
        }
    }

    // Reports a fault of a file once, at the first step that names it.
    bool first_time(const std::string& what, const std::string& name) {
        // Asking also marks the fault as reported, so this call must come last in a condition:
        // placed before the test of the fault itself, it would use up the one report on a picture
        // that has nothing wrong. `what` keeps different faults of one file apart.
        return reported_.insert(what + '\n' + cache_.key(name)).second;
    }

    // Whether the picture is there and readable; says so when not.
    const Picture* found(const StepAt& at, const Field& field, const std::string& name, const std::string& what) {
        // The result points into the cache and needs no freeing. A null result tells the caller to
        // stop with this picture, whether or not a report was added this time.
        const Picture& p = cache_.get(name);
        if (p.state == Picture::Ok) return &p;
        // One key, "missing", covers both missing and unreadable files, since a file has one state
        // for the whole run.
        if (!first_time("missing", name)) return nullptr;
        const int line = at.first_line + field.step_line;
        if (p.state == Picture::Missing) {
            // A blank at the end is hard to see in the quoted name, so it is pointed out.
            const bool trailing_blank = !name.empty() && name.back() == ' ';
            add_at(report_, read_, line, field.from, Severity::Error,
                   what + " is not in the data folder" +
                       (trailing_blank ? " (the name ends in a blank, which is part of it)" : "") + nearest_name(name));
        } else {
            add_at(report_, read_, line, field.from, Severity::Error,
                   what + " cannot be read as a picture: " + p.problem);
        }
        return nullptr;
    }

    // A picture of the folder whose name is a slip away from `name`, as a
    // sentence for the writer, or nothing.
    std::string nearest_name(const std::string& name) {
        // The folder is read at the first missing picture and not before, so a complete set of
        // pictures never pays for it. The flag is set before the listing, so a folder that cannot
        // be read is not tried again; the search then finds no candidates.
        if (!listed_) {
            listed_ = true;
            std::error_code ec;
            for (fs::directory_iterator it(read_.data_dir, ec), end; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec)) folder_names_.push_back(it->path().filename().string());
            // A directory is listed in no particular order. Sorting makes the choice between
            // equally near names the same on each run, as the first one wins a tie.
            std::sort(folder_names_.begin(), folder_names_.end());
        }
        // Both sides are compared in lower case, so a name that differs only in the case of its
        // letters has distance 0 and is the best match possible.
        const std::string wanted = lower(name);
        // A mask is looked for among masks only, and a picture among the
        // pictures: "chr01.bmp" is never the mask "m_chr01.bmp" meant.
        const auto is_mask = [](const std::string& n) { return n.rfind("m_", 0) == 0; };
        std::string best;
        // One more than the largest distance accepted: a candidate must be strictly nearer, so two
        // edits is the limit.
        int best_distance = 3;
        // Expects `n` in lower case already; only the folder's side is lowered here.
        const auto in_folder = [&](const std::string& n) {
            return std::any_of(folder_names_.begin(), folder_names_.end(),
                               [&](const std::string& f) { return lower(f) == n; });
        };
        for (const std::string& candidate : folder_names_) {
            // Names too far apart in length to be a slip away are not
            // compared: a name of megabytes costs nothing.
            const std::size_t shorter = std::min(wanted.size(), candidate.size());
            // The difference in length is the least number of edits there can be, so a candidate
            // dropped here could not have won. The bound tightens as better names are found: after
            // a match at distance 1, only names of equal length are still compared.
            if (std::max(wanted.size(), candidate.size()) - shorter >= static_cast<std::size_t>(best_distance))
                continue;
            const std::string other = lower(candidate);
            if (is_mask(wanted) != is_mask(other)) continue;
            // The mask of another character that is there is that one's.
            if (is_mask(other) && in_folder(other.substr(2))) continue;
            const int d = edit_distance(wanted, other);
            if (d < best_distance) {
                best_distance = d;
                best = candidate;
            }
        }
        // Short names allow fewer slips, one for each three characters: "a.bmp" has five, so one
        // edit passes (3 against 5) and two do not (6 against 5). Without this, very short names
        // would match unrelated files.
        if (best.empty() || best_distance * 3 > static_cast<int>(wanted.size())) return {};
        return "; the folder has \"" + best + "\", which is probably the one meant";
    }

    static std::string lower(std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }

    // The common path of a named picture: first whether the name is refused, then whether the file
    // can be read, then the tests of its role. Each stage ends the check when it fails, so the
    // later ones can count on a decoded picture.
    void use(const StepAt& at, const Field& field, const std::string& name, Role role, int place) {
        const int line = at.first_line + field.step_line;
        const std::string what = std::string("the ") + field.label + " picture " + quote_sjis(name);
        if (const std::string why = refused(read_.data_dir, name); !why.empty()) {
            // The return below stands outside this condition: a refused name must not reach the
            // lookup on later steps either, when it is no longer reported.
            if (first_time("outside", name))
                add_at(report_, read_, line, field.from, Severity::Error, what + " is not read: " + why);
            return;
        }
        const Picture* picture = found(at, field, name, what);
        if (!picture) return;
        switch (role) {
        case Role::Background:
            // Recorded each time, even when the size has been reported before, because later
            // characters at this place are measured against it. A background that could not be
            // read does not get here, and the one before it stays recorded.
            backgrounds_[place] = name;
            // Both size tests use the same key, so a picture gets one report. One of 900x500 is
            // too wide and too low at once: it is reported as cut off, and on a later step both
            // tests are stopped by first_time.
            if ((picture->height > scenario::kBackgroundHeight || picture->width > scenario::kBackgroundWidth) &&
                first_time("background size", name))
                add_at(report_, read_, line, field.from, Severity::Warning,
                       what + " is " + size_of(*picture) +
                           ": the picture area is 800x540 below the top bar, and the rest is cut off");
            else if ((picture->height < scenario::kBackgroundHeight || picture->width < scenario::kBackgroundWidth) &&
                     first_time("background size", name))
                add_at(report_, read_, line, field.from, Severity::Warning,
                       what + " is " + size_of(*picture) +
                           ", smaller than the picture area (800x540): the game draws it from the top-left corner, "
                           "and the area right of it and below it is not drawn over (it shows black, or what "
                           "the step before left there)");
            break;
        case Role::Window:
            if ((picture->width > 150 || picture->height > 170) && first_time("window size", name))
                add_at(report_, read_, line, field.from, Severity::Warning,
                       what + " is " + size_of(*picture) +
                           ": a picture window shows at most 150x170 of it, from its top-left corner");
            break;
        case Role::Character:
            check_mask(at, field, name, *picture);
            check_against_background(at, field, name, *picture, place);
            break;
        }
    }

    // The mask has no field of its own, so its faults are reported at the character's line and
    // column. Size and format are separate faults, and one mask can be reported for both.
    void check_mask(const StepAt& at, const Field& field, const std::string& name, const Picture& chara) {
        const std::string mask_name = "m_" + name;
        const int line = at.first_line + field.step_line;
        const std::string mask_what =
            "the mask " + quote_sjis(mask_name) + " of " + field.label + " " + quote_sjis(name);
        // A character with its own transparency needs no mask file; one
        // that is there all the same wins, and is checked as any mask.
        if (chara.has_alpha && cache_.get(mask_name).state == Picture::Missing) return;
        const Picture* mask = found(at, field, mask_name, mask_what);
        if (!mask) return;
        // The weights are the mask's bytes as stored, one per pixel of the
        // character: fewer rows or fewer bytes in a row than the character
        // needs, and the game plays the step without that character.
        const int mask_row_bytes = mask->width * (static_cast<int>(mask->format) / 8);
        // Measured in bytes, unlike the comparison below, which is in pixels. A 24-bit mask 50
        // pixels wide has 150 bytes per row, enough for a character 100 pixels wide: the sizes
        // differ, but if the rows suffice too it is only a warning.
        const bool too_small = mask->height < chara.height || mask_row_bytes < chara.width;
        if ((mask->width != chara.width || mask->height != chara.height) && first_time("mask size", mask_name)) {
            // Stays empty when the mask holds enough bytes. When both rows and bytes are short,
            // only the rows are named.
            std::string why;
            if (mask->height < chara.height)
                why = "; it has " + std::to_string(mask->height) + " rows where the character needs " +
                      std::to_string(chara.height);
            else if (mask_row_bytes < chara.width)
                why = "; it has " + std::to_string(mask_row_bytes) + " bytes per row where the character needs " +
                      std::to_string(chara.width);
            add_at(report_, read_, line, field.from, too_small ? Severity::Error : Severity::Warning,
                   mask_what + " is " + size_of(*mask) + " but the character is " + size_of(chara) + why +
                       (too_small ? ", so the game plays the step without that character" : ""));
        }
        // `values_are_grey` is false for anything but an 8-bit picture, so colour masks and 8-bit
        // ones with another palette both get past this line and are told apart next.
        if (mask->values_are_grey || !first_time("mask format", mask_name)) return;
        if (mask->format != platform::PixelFormat::Indexed8) {
            // PNG is asked first, so a PNG of either colour depth is named by its file type and
            // not by its bits.
            const std::string kind = mask->png                                      ? "a colour PNG"
                                     : mask->format == platform::PixelFormat::Rgb24 ? "a 24-bit colour picture"
                                                                                    : "a 32-bit colour picture";
            add_at(report_, read_, line, field.from, Severity::Error,
                   mask_what + " is " + kind +
                       ", not 8-bit grey: the game takes its bytes as the weights of the character's pixels, "
                       "several bytes to a pixel, so the character shows squeezed into the wrong places, cut "
                       "and streaked with the wrong colours; save the mask as an 8-bit (256-colour) grey picture");
        } else {
            // For example, a stored 1 that the palette shows as white fails the grey test, as
            // 0xFFFFFF is not 0x010101. The picture looks right in a viewer, but the weight taken
            // is 1.
            add_at(report_, read_, line, field.from, Severity::Error,
                   mask_what +
                       " stores other values than the greys it shows (a 1-bit, 4-bit or colour-palette picture): "
                       "the game takes the stored values as the weights, so the character shows faint or not at "
                       "all where the mask looks white; save the mask as an 8-bit (256-colour) grey picture");
        }
    }

    // Only widths are compared. The key holds the background's name, so the same character is
    // reported again when it is too wide for a different background.
    void check_against_background(const StepAt& at, const Field& field, const std::string& name, const Picture& chara,
                                  int place) {
        const auto bg = backgrounds_.find(place);
        if (bg == backgrounds_.end()) return;
        const Picture& back = cache_.get(bg->second);
        if (back.state != Picture::Ok || chara.width <= back.width || !first_time("wider than " + bg->second, name))
            return;
        add_at(report_, read_, at.first_line + field.step_line, field.from, Severity::Warning,
               std::string("the ") + field.label + " picture " + quote_sjis(name) + " is " +
                   std::to_string(chara.width) + " px wide, wider than the background " + quote_sjis(bg->second) +
                   " (" + std::to_string(back.width) + " px) it is drawn into; the rest is cut off");
    }

    const ScenarioRead& read_;
    Report& report_;
    PictureCache cache_;
    // One entry for each fault of each file, made of the kind of fault and the resolved path.
    std::set<std::string> reported_;
    std::map<int, std::string> backgrounds_;  // the background last loaded in each place
    // Kept apart from the list itself, since an empty list may also mean a folder that was read
    // and held no files.
    bool listed_ = false;
    std::vector<std::string> folder_names_;
};

}  // namespace

// The object lives for this one call, so the cache and the record of reported faults start empty
// each time.
void check_pictures(const ScenarioRead& read, Report& report) { PictureChecks(read, report).run(); }

// Checks the pictures in the game's own table, which are needed whatever the steps name. Each is
// looked at once, so nothing has to be remembered about earlier reports. A larger picture passes;
// one that is too small in either direction is an error.
void check_fixed_pictures(const std::string& data_dir, Report& report) {
    PictureCache cache(with_separator(data_dir));
    for (const scenario::FixedPicture& fixed : scenario::kFixedPictures) {
        const std::string name(fixed.name);
        const struct {
            const std::string& name;
            int width, height;
        } f{name, fixed.width, fixed.height};
        // As for the pictures of a step, a refused name is reported and not looked up.
        if (const std::string why = refused(with_separator(data_dir), f.name); !why.empty()) {
            add_file(report, f.name, Severity::Error, "not read: " + why);
            continue;
        }
        const Picture& p = cache.get(f.name);
        const std::string needed = size_of(f.width, f.height);
        // The state must be tested before the size: a picture that was not read has size 0x0 and
        // would otherwise be reported as too small.
        if (p.state == Picture::Missing)
            add_file(report, f.name, Severity::Error,
                     "the game needs this picture (" + needed + ") and it is not in the data folder");
        else if (p.state == Picture::Unreadable)
            add_file(report, f.name, Severity::Error, "cannot be read as a picture: " + p.problem);
        else if (p.width < f.width || p.height < f.height)
            add_file(report, f.name, Severity::Error,
                     "the picture is " + size_of(p) + "; the game needs at least " + needed);
    }
}

}  // namespace check::detail
