#pragma once
// quorvale-pack: a story folder made into one zip file that travels (a
// hosting site, a link, the browser game). Only what the game reads goes in,
// and the same folder always gives the same bytes.
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// A packed story's first entry, stored as it is: the name and then the type,
// from the zip's 30th byte on, which is how the desktop tells a story from
// any other zip (its file type looks for exactly these bytes there). The game
// reads no such file, so a story without it (packed before) plays the same.
inline constexpr std::string_view kMarkEntry = "mimetype";
inline constexpr std::string_view kStoryMediaType = "application/x-quorvale-story";

// The files of the folder the game reads, as their names inside the folder
// (slashes, sorted): scene1.txt, story.ini when there is one, the fixed
// pictures and every picture the scenario names, with the masks of its
// characters. Only files that are there and stay inside the folder, and
// never one of the mark's name (no picture the game would take).
std::vector<std::string> story_files(const std::string& data_dir);

// Writes the mark, then those files of `data_dir`, to a zip at `zip_path`:
// entries sorted, deflated, with one fixed time and mode, so that the bytes
// depend on the files' contents alone. The zip is written beside and renamed into place.
// Throws platform::Error naming the file and the fault.
void write_story_zip(const std::string& data_dir, const std::vector<std::string>& files, const std::string& zip_path);

// The command: `DIR [-o FILE.zip]`; the checker runs first and its report is
// printed; errors refuse. Returns the exit status (0 written, 1 refused or
// failed, 2 a bad command line).
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pack
