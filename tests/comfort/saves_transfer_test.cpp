// Every save and setting as one text and back: what an export holds, that an
// import puts it back, and that a bad text changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "comfort/save_file.hpp"
#include "comfort/saves_transfer.hpp"
#include "platform/atomic_file.hpp"
#include "platform/error.hpp"

namespace fs = std::filesystem;

namespace {

// Exports one player's saves and settings to a text file, imports it for another player and
// compares the two, then gives the import texts that it must refuse. Each Player owns a folder
// under the system's temporary directory, named by tag and process number, and deletes it at both
// ends of its life. Two Players alive in one process therefore need different tags, or the second
// would delete the files of the first. The tests judge an import by the files it leaves and by
// what it says.
struct Player {
    fs::path root;
    platform::UserFolders folders;
    explicit Player(const std::string& tag)
        : root(fs::temp_directory_path() / ("quorvale-transfer-" + tag + "-" + std::to_string(getpid()))) {
        // Clears what an earlier run with the same process number may have left. The two folders
        // are named here but not made, so the test of bad exports can take their presence as the
        // sign of a write.
        fs::remove_all(root);
        folders = {root / "share", root / "config"};
    }
    ~Player() { fs::remove_all(root); }
};

const std::string kSave = comfort::save_file_name("scene");

}  // namespace

TEST(SavesTransfer, AnExportImportedElsewhereGivesBackEveryFile) {
    const Player from("from");
    // Bytes of every value, and a file whose length needs each padding.
    std::string binary;
    // 256 bytes leave 1 over after groups of three, so BASE64 ends in two padding signs. The files
    // below have 2 bytes (one sign), 1 byte (two signs) and 24 bytes (none).
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    platform::write_file_atomically(from.folders.saves / kSave, binary);
    platform::write_file_atomically(from.folders.saves / comfort::save_file_name("other"), "ab");
    platform::write_file_atomically(from.folders.saves / comfort::folder_save_file_name("/old/data"), "a");
    platform::write_file_atomically(from.folders.settings / "settings.ini", "[text]\ntyping = instant\n");
    // Not the game's: left out.
    platform::write_file_atomically(from.folders.saves / "notes.txt", "mine");

    const fs::path file = from.root / "export.txt";
    // Five files were written above; notes.txt is the one not counted.
    EXPECT_NE(comfort::export_saves(from.folders, file.string()).find("4 files"), std::string::npos);
    const std::string text = platform::read_small_file(file, 1 << 20).value();
    EXPECT_TRUE(text.starts_with("quorvale-saves 1\nfile "));
    EXPECT_TRUE(text.ends_with("\nend\n"));
    EXPECT_EQ(text.find("notes.txt"), std::string::npos);
    EXPECT_NE(text.find("file settings.ini W3RleHRdCnR5cGluZyA9IGluc3RhbnQK\n"), std::string::npos);

    const Player to("to");
    comfort::import_saves(to.folders, file.string());
    const std::vector<comfort::PlayerFile> back = comfort::read_player_files(to.folders);
    const std::vector<comfort::PlayerFile> original = comfort::read_player_files(from.folders);
    ASSERT_EQ(back.size(), 4u);
    // The comparison goes by position, so read_player_files has to list both players' files in the
    // same order.
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].name, original[i].name);
        EXPECT_EQ(back[i].bytes, original[i].bytes) << back[i].name;
    }
    EXPECT_EQ(platform::read_small_file(to.folders.settings / "settings.ini", 100).value(),
              "[text]\ntyping = instant\n");
    // Pasted with Windows line ends, it reads the same.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(comfort::parse_player_files(crlf, "x").size(), 4u);
}

TEST(SavesTransfer, ABadExportIsRefusedAndWritesNothing) {
    const std::string head = "quorvale-saves 1\n";
    const std::string good = "file " + kSave + " YWJj\n";
    const struct {
        const char* what;
        std::string text;
        std::string why;
    } cases[] = {
        {"empty", "", "does not start with \"quorvale-saves 1\""},
        {"another version", "quorvale-saves 2\nend\n", "does not start with"},
        {"no end", head + good, "cut short"},
        {"after the end", head + good + "end\nfile x y\n", "line 4: nothing may follow"},
        {"a path", head + "file ../settings.ini YWJj\nend\n", "line 2: \"../settings.ini\" is not the name"},
        {"absolute", head + "file /etc/passwd YWJj\nend\n", "is not the name"},
        {"unknown", head + "file evil.sh YWJj\nend\n", "is not the name"},
        {"twice", head + good + good + "end\n", "line 3: " + kSave + " is given twice (first on line 2)"},
        {"no bytes", head + "file " + kSave + "\nend\n", "expected \"file NAME BASE64\""},
        {"a blank too many", head + "file " + kSave + " YW Jj\nend\n", "expected"},
        {"another word", head + "save " + kSave + " YWJj\nend\n", "expected"},
        {"not base64", head + "file " + kSave + " YW*j\nend\n", "not BASE64"},
        {"no padding", head + "file " + kSave + " YWI\nend\n", "not BASE64"},
        {"padding inside", head + "file " + kSave + " YW==YWJj\nend\n", "not BASE64"},
        {"too large", head + "file " + kSave + " " + std::string(700000, 'A') + "\nend\n", "larger than the 512 KB"},
    };
    const Player to("bad");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good file before the bad line is not written either.
        const fs::path file = to.root / "in.txt";
        platform::write_file_atomically(file, c.text);
        try {
            comfort::import_saves(to.folders, file.string());
            ADD_FAILURE() << "imported";
        } catch (const platform::Error& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the start, so the message has
            // to open with the name of the file.
            EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
        // All the cases share one Player, so a folder made by one of them would also fail the
        // cases after it.
        EXPECT_FALSE(fs::exists(to.folders.saves));
        EXPECT_FALSE(fs::exists(to.folders.settings));
    }
    // A file that is not there is reported with the same type of error as a bad text.
    EXPECT_THROW(comfort::import_saves(to.folders, (to.root / "missing.txt").string()), platform::Error);
}

// An import keeps each file it replaces with other bytes beside it, and says
// where; a file it leaves as it was is not copied.
TEST(SavesTransfer, AnImportKeepsWhatItReplaces) {
    const Player from("keep-from");
    const Player to("keep-to");
    platform::write_file_atomically(from.folders.saves / kSave, "imported");
    platform::write_file_atomically(from.folders.settings / "settings.ini", "[text]\ntyping = fast\n");
    const fs::path file = from.root / "export.txt";
    comfort::export_saves(from.folders, file.string());
    platform::write_file_atomically(to.folders.saves / kSave, "the player's own");
    platform::write_file_atomically(to.folders.settings / "settings.ini", "[text]\ntyping = fast\n");
    for (const char* round : {"first", "second"}) {
        SCOPED_TRACE(round);
        // After the first round the save already holds "imported". Without other bytes in it, the
        // second import would replace nothing and there would be no second copy to look for.
        if (std::string(round) == "second") platform::write_file_atomically(to.folders.saves / kSave, "again");
        const std::string said = comfort::import_saves(to.folders, file.string());
        // The second copy gets a number, so it does not take the place of the first.
        const fs::path kept =
            to.folders.saves / (kSave + (std::string(round) == "first" ? ".before-import" : ".before-import-2"));
        EXPECT_NE(said.find(kept.string()), std::string::npos) << said;
        // A copy that was not made reads as an empty string here and fails the comparison.
        EXPECT_EQ(platform::read_small_file(kept, 1000).value_or(""),
                  std::string(round) == "first" ? "the player's own" : "again");
        // Both players hold the same settings.ini, so the import may not name a copy of it.
        EXPECT_EQ(said.find("settings.ini.before-import"), std::string::npos) << said;
        EXPECT_EQ(platform::read_small_file(to.folders.saves / kSave, 1000).value_or(""), "imported");
    }
    // What is kept aside is none of the game's files: a new export leaves it out.
    EXPECT_EQ(comfort::read_player_files(to.folders).size(), 2u);
}
