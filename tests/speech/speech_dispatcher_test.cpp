// The speech service for real: a private speech-dispatcher, started here
// with an output module that needs no sound card, hears our lines and the
// cancel, as its log shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/error.hpp"
#include "platform/speech/speech_service.hpp"
#include "tests/support/time_out_guard.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string find_program(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(std::string(path ? path : "") + ":/usr/sbin:/usr/bin");
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
    return {};
}

std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A speech-dispatcher of the test's own: its configuration, socket and logs
// in a temporary folder. Its one output module is the generic one running a
// command that makes no sound; the audio it still opens is ALSA's null
// device.
class PrivateDispatcher {
public:
    explicit PrivateDispatcher(const std::string& program) {
        folder_ = fs::temp_directory_path() / ("quorvale-speechd-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "conf" / "modules");
        fs::create_directories(folder_ / "log");
        std::ofstream(folder_ / "conf" / "speechd.conf") << "LogLevel 5\n"
                                                            "DefaultLanguage \"en\"\n"
                                                            "AddModule \"quiet\" \"sd_generic\" \"quiet.conf\"\n"
                                                            "DefaultModule quiet\n"
                                                            "AudioOutputMethod \"alsa\"\n"
                                                            "AudioALSADevice \"null\"\n";
        // A line takes a while to "say", so that the cancel finds one.
        std::ofstream(folder_ / "conf" / "modules" / "quiet.conf") << "GenericExecuteSynth \"sleep 2\"\n"
                                                                      "GenericLanguage \"ja\" \"ja\" \"utf-8\"\n"
                                                                      "AddVoice \"ja\" \"MALE1\" \"ja\"\n";
        const std::vector<std::string> args = {program,
                                               "--run-single",
                                               "--timeout",
                                               "30",
                                               "--config-dir",
                                               (folder_ / "conf").string(),
                                               "--communication-method",
                                               "unix_socket",
                                               "--socket-path",
                                               socket().string(),
                                               "--log-dir",
                                               (folder_ / "log").string(),
                                               "--pid-file",
                                               (folder_ / "pid").string()};
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        // Its own words go to its log; the test's output stays the test's.
        posix_spawn_file_actions_t quiet;
        ::posix_spawn_file_actions_init(&quiet);
        ::posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawn(&pid_, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) pid_ = -1;
        ::posix_spawn_file_actions_destroy(&quiet);
    }
    ~PrivateDispatcher() {
        if (pid_ > 0) {
            // Asked to end, the service now and then does not (while its
            // output module still "speaks"): it is given a few seconds, then
            // ended for sure.
            ::kill(pid_, SIGTERM);
            int status = 0;
            bool ended = false;
            for (int i = 0; i < 100 && !ended; ++i) {
                ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
                if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (!ended) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    bool started() const { return pid_ > 0; }
    fs::path socket() const { return folder_ / "speechd.sock"; }
    std::string log() const { return read_all(folder_ / "log" / "speech-dispatcher.log"); }
    // Waits for the socket, as a client would find it.
    bool wait_ready() const {
        for (int i = 0; i < 200; ++i) {
            if (fs::exists(socket())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    fs::path folder_;
    pid_t pid_ = -1;
};

// Where `needle` stands in `log` from `from` on (npos stays npos).
std::size_t find_after(const std::string& log, const std::string& needle, std::size_t from) {
    return from == std::string::npos ? std::string::npos : log.find(needle, from);
}

TEST(SpeechDispatcher, HearsTheLinesInJapaneseInOrderAndTheCancel) {
    const std::string program = find_program("speech-dispatcher");
    if (program.empty()) GTEST_SKIP() << "speech-dispatcher is not installed (Debian package speech-dispatcher)";
    // A service that never answers fails the test rather than the whole run.
    const testing_support::TimeOutGuard guard("the private speech-dispatcher", std::chrono::seconds(180));
    PrivateDispatcher dispatcher(program);
    ASSERT_TRUE(dispatcher.started());
    ASSERT_TRUE(dispatcher.wait_ready()) << dispatcher.log();
    ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + dispatcher.socket().string()).c_str(), 1);

    const std::vector<std::string> lines = {"発令所", "霧ヶ丘観測所の長い夜が始まる。", "見る、話す、移動"};
    {
        std::unique_ptr<platform::Speaker> speaker = platform::open_speech_service("quorvale", "ja");
        EXPECT_FALSE(speaker->speaking());
        for (const std::string& line : lines) speaker->say(line);
        EXPECT_TRUE(speaker->speaking());
        speaker->cancel();
        EXPECT_FALSE(speaker->speaking());
    }
    ::unsetenv("SPEECHD_ADDRESS");

    const std::string log = dispatcher.log();
    // Japanese is asked for before anything is said.
    std::size_t at = find_after(log, "SET SELF LANGUAGE ja", 0);
    ASSERT_NE(at, std::string::npos) << log;
    for (const std::string& line : lines) {
        // Each whole line, as a text of its own, with the priority of text.
        at = find_after(log, "Queueing message |" + line + "| with priority 3", at);
        ASSERT_NE(at, std::string::npos) << "not heard after what came before: " << line << "\n" << log;
    }
    EXPECT_NE(find_after(log, "CANCEL SELF", at), std::string::npos) << log;
}

}  // namespace
