#pragma once
// Every save and setting of the player as one text, and back: a game started
// in the browser goes on on the desktop, and a copy kept aside survives a
// wiped profile. The text:
//
//     quorvale-saves 1
//     file NAME BASE64
//     ...
//     end
//
// one line for each file the game keeps (NAME its name in the save folder,
// BASE64 its bytes in the standard alphabet with padding), lines ending in
// "\n". The browser's page reads and writes the same text.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/user_folders.hpp"

namespace comfort {

struct PlayerFile {
    std::string name;
    std::string bytes;
};

// The text of those files, sorted by name.
std::string format_player_files(const std::vector<PlayerFile>& files);
// Reads the text; throws platform::Error "<shown>: line N: <what is wrong>"
// for anything but the format above with names the game keeps (a name with a
// separator, an unknown name, a name given twice, a file larger than the game
// writes, bad BASE64, a text larger than any export). A "\r" before a "\n"
// is taken as pasted text has it.
std::vector<PlayerFile> parse_player_files(const std::string& text, const std::string& shown);

// The files the game keeps in `folders` (settings.ini and the saves).
std::vector<PlayerFile> read_player_files(const platform::UserFolders& folders);
// Writes each file, atomically, into its folder. Throws platform::Error
// naming the file that could not be written.
void write_player_files(const std::vector<PlayerFile>& files, const platform::UserFolders& folders);

// The text of the files the game keeps in `folders`.
std::string export_saves_text(const platform::UserFolders& folders);
// Reads the whole text (parse_player_files, `shown` naming it), then writes
// its files; returns how many. A bad text changes nothing. With `kept`, each
// file it replaces with other bytes is first kept beside it, and named there.
std::size_t import_saves_text(const platform::UserFolders& folders, const std::string& text, const std::string& shown,
                              std::vector<std::string>* kept = nullptr);

// The command line's --export-saves FILE and --import-saves FILE (the
// browser's page makes and reads the same text with the two above): the
// message for the player (the count of files) or a thrown platform::Error.
std::string export_saves(const platform::UserFolders& folders, const std::string& file);
std::string import_saves(const platform::UserFolders& folders, const std::string& file);

}  // namespace comfort
