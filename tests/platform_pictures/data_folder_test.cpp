// The files of a data folder: which names stay inside it, which files are
// read at all, and that a read never goes past the size the file had.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data_folder.hpp"
#include "platform/error.hpp"
#include "platform/pictures/bitmap.hpp"
#include "platform/text/message_names.hpp"
#include "tests/platform_pictures/bmp_builder.hpp"
#include "tests/support/time_out_guard.hpp"

namespace {

using namespace pictures_test;
namespace fs = std::filesystem;

// The folder given to the game, and a file beside it, outside.
struct Folders {
    TempDir root;
    std::string data = root.file("data") + "/";
    std::string outside = root.file("secret.bmp");
    Folders() {
        fs::create_directory(data);
        fs::create_directory(data + "sub");
        std::ofstream(outside) << "secret";
        std::ofstream(data + "in.bmp") << "picture";
        std::ofstream(data + "sub/deep.bmp") << "picture";
        fs::create_symlink("in.bmp", data + "to_in.bmp");
        fs::create_symlink("../in.bmp", data + "sub/up_in.bmp");
        fs::create_symlink(outside, data + "to_out.bmp");
        fs::create_symlink("sub/../../secret.bmp", data + "climbs.bmp");
        fs::create_symlink("to_out.bmp", data + "chain.bmp");
        fs::create_symlink(root.file(""), data + "door");
    }
};

TEST(DataFolder, NamesThatLeadOutAreRefusedWithTheirRule) {
    const Folders f;
    const struct {
        const char* name;
        const char* rule;  // "" stays inside
    } cases[] = {
        {"in.bmp", ""},
        {"sub/deep.bmp", ""},
        {"sub\\deep.bmp", ""},
        {"a..b.bmp", ""},
        {"..a.bmp", ""},
        {"missing.bmp", ""},
        {"to_in.bmp", ""},
        {"sub/up_in.bmp", ""},
        {"", ""},
        {"../aa.bmp", "a \"..\" part"},
        {"..\\aa.bmp", "a \"..\" part"},
        {"sub/../in.bmp", "a \"..\" part"},
        {"..", "a \"..\" part"},
        {"/etc/passwd", "absolute"},
        {"\\etc\\x.bmp", "absolute"},
        {"C:abc.bmp", "drive letter"},
        {"c:\\x.bmp", "drive letter"},
        {"to_out.bmp", "symbolic link to"},
        {"climbs.bmp", "symbolic link to"},
        {"chain.bmp", "symbolic link to"},
        {"door/secret.bmp", "symbolic link to"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string why = platform::why_outside(f.data, c.name);
        if (*c.rule == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.rule), std::string::npos) << why;
        }
    }
}

TEST(DataFolder, TheGamesFolderRefusesLoadsThatLeaveIt) {
    const Folders f;
    const platform::DataFolder folder(f.data);
    try {
        (void)platform::Bitmap::load_file(folder, f.data + "to_out.bmp");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(f.data + "to_out.bmp: not read: it is a symbolic link to ", 0), 0u)
            << e.what();
    }
    // The name of a message reads as UTF-8 after the folder, as the report
    // gives it: "あ.bmp".
    try {
        (void)platform::Bitmap::load_file(folder, f.data + "\x82\xA0.bmp");
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(platform::message_in_utf8(e.what(), folder.root()),
                  f.data + "\xE3\x81\x82.bmp: the file does not exist");
    }
    // Paths that are not the game's are not its business.
    EXPECT_NO_THROW((void)folder.open_path(f.outside, "picture file"));
}

// One value reads the folder by every rule: the name in any case and with
// backslashes, only what stays inside, only regular files, at most the size
// asked for; a name that finds nothing is no file, not an error.
TEST(DataFolder, ReadsByEveryRuleOfTheFolder) {
    const Folders f;
    std::ofstream(f.data + "SCENE1.TXT") << "scenario";
    const platform::DataFolder folder(f.data);
    EXPECT_EQ(folder.read_whole("scene1.txt", 100, "scenario file"), "scenario");
    EXPECT_EQ(folder.read_whole("SUB\\Deep.bmp", 100, "picture file"), "picture");
    EXPECT_EQ(folder.read_whole("nothing.txt", 100, "scenario file"), std::nullopt);
    const struct {
        const char* name;
        std::size_t most;
        const char* error;
    } refused[] = {
        {"to_out.bmp", 100, "to_out.bmp: not read: it is a symbolic link to "},
        {"../secret.bmp", 100, "../secret.bmp: not read: the name has a \"..\" part"},
        {"sub", 100, "sub: this is a folder, not a picture file"},
        {"in.bmp", 3, "in.bmp: the file is larger than 3 bytes"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            (void)folder.read_whole(c.name, c.most, "picture file");
            ADD_FAILURE() << "read";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(f.data + c.error, 0), 0u) << e.what();
        }
    }
}

// Nothing but a regular file is read, and nothing waits: a named pipe with
// no writer would block an ordinary open for ever.
TEST(DataFolder, OnlyRegularFilesAreOpened) {
    const testing_support::TimeOutGuard guard("opening special files", std::chrono::seconds(30));
    const Folders f;
    const std::string fifo = f.data + "pipe.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("loop.bmp", f.data + "loop.bmp");
    const std::string socket_path = f.data + "sock.bmp";
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    socket_path.copy(addr.sun_path, sizeof addr.sun_path - 1);
    const bool have_socket = ::bind(sock, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;

    const struct {
        std::string path;
        const char* says;
    } cases[] = {
        {fifo, "this is not a regular file but a named pipe (FIFO), and only regular files are read"},
        {"/dev/zero", "this is not a regular file but a character device, and only regular files are read"},
        {f.data + "sub", "this is a folder, not a picture file"},
        {f.data + "loop.bmp", "the name runs into a loop of symbolic links that never ends"},
        {f.data + "nothing.bmp", "the file does not exist"},
        {have_socket ? socket_path : fifo,
         have_socket ? "this is not a regular file but a socket, and only regular files are read"
                     : "this is not a regular file but a named pipe (FIFO), and only regular files are read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            platform::RegularFile file(c.path, "NAME", "picture file");
            ADD_FAILURE() << "opened";
        } catch (const platform::Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("NAME: ") + c.says);
        }
    }
    ::close(sock);
}

TEST(DataFolder, AReadNeverGoesPastTheSizeAtTheOpen) {
    const Folders f;
    const std::string path = f.data + "grows.txt";
    std::ofstream(path) << "0123456789";
    platform::RegularFile file(path, path, "scenario file");
    std::ofstream(path, std::ios::app) << "more that came later";
    char buffer[64];
    EXPECT_EQ(file.size(), 10u);
    EXPECT_EQ(file.read(buffer, sizeof buffer), 10u);
    EXPECT_EQ(file.read(buffer, sizeof buffer), 0u);
}

}  // namespace
