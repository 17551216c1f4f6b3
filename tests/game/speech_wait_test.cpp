// A speech service that hangs or crawls never holds up the game: turning
// speech on, going on, quitting and starting with speech on return at once,
// and a service that does not answer is told once and left alone.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include "comfort/comfort.hpp"
#include "platform/speech/speaker_thread.hpp"
#include "tests/support/game_fixture.hpp"

using namespace testing_support;
using Clock = std::chrono::steady_clock;

namespace {

// The folder is written on the first call and its path kept, so both cases of the first test start
// from the same scenario without writing it again.
std::string data_folder() {
    static const std::string dir = [] {
        const std::string d = make_temp_dir("speech-wait-data");
        write_fixed_pictures(d);
        write_scenario_pictures(d);
        write_file(d + "scene1.txt", scenario_text(small_scenario()));
        return d;
    }();
    return dir;
}

// A speech service's socket that takes every connection and then answers
// each command of the service's protocol only after `delay`, or never.
class FakeSpeechService {
public:
    // The socket listens before SPEECHD_ADDRESS names it, so a client that connects at once is
    // queued even if serve() has not polled yet. A service has to be made before the speaker that
    // is to find it.
    explicit FakeSpeechService(std::optional<std::chrono::milliseconds> delay) : delay_(delay) {
        path_ = make_temp_dir("fake-speechd") + "speechd.sock";
        listening_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // copy() writes no terminator. The address starts zeroed and its last byte is left alone,
        // so the path still ends in a null.
        path_.copy(address.sun_path, sizeof address.sun_path - 1);
        // The chain stops at the first step that fails. Without a pipe, stop_ keeps its -1 and the
        // destructor skips it.
        ready_ = listening_ >= 0 && ::bind(listening_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::listen(listening_, 8) == 0 && ::pipe(stop_) == 0;
        if (ready_) thread_ = std::thread([this] { serve(); });
        ::setenv("SPEECHD_ADDRESS", ("unix_socket:" + path_).c_str(), 1);
    }
    ~FakeSpeechService() {
        ::unsetenv("SPEECHD_ADDRESS");
        // serve() may be in a poll without a timeout, so a byte in the pipe wakes it. The join
        // comes before the closing below, because the thread uses these descriptors until it
        // returns.
        if (thread_.joinable()) {
            (void)!::write(stop_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listening_, stop_[0], stop_[1]})
            if (fd >= 0) ::close(fd);
        std::filesystem::remove(path_);
    }
    bool ready() const { return ready_; }

private:
    struct Client {
        // Bytes received but not yet ended by "\r\n"; a command may arrive in pieces.
        std::string read;
        bool data = false;  // between SPEAK and its lone "."
        // Each reply with the time it falls due. All get the same delay, so the list is in order
        // of time and the front is the next to go.
        std::vector<std::pair<Clock::time_point, std::string>> replies;
    };

    // One thread serves every connection. The clients live in this function alone, so they need no
    // lock.
    void serve() {
        std::map<int, Client> clients;
        for (;;) {
            // The list is rebuilt each round: the stop pipe at 0, the listening socket at 1,
            // clients from 2 on. A client accepted in this round is first polled in the next.
            std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listening_, POLLIN, 0}};
            // -1 waits without limit. It stays so while no reply is pending, which is always the
            // case for a service that never answers.
            int timeout = -1;
            for (auto& [fd, client] : clients) {
                fds.push_back({fd, POLLIN, 0});
                for (const auto& reply : client.replies) {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(reply.first - Clock::now());
                    // A reply already overdue gives 0; a negative number would make poll wait for
                    // ever. With 0.4 ms left the cast also gives 0, and the loop goes round until
                    // the reply is due.
                    const int ms = static_cast<int>(std::max<long long>(0, left.count()));
                    timeout = timeout < 0 ? ms : std::min(timeout, ms);
                }
            }
            ::poll(fds.data(), fds.size(), timeout);
            if (fds[0].revents) break;
            if (fds[1].revents & POLLIN) {
                const int fd = ::accept(listening_, nullptr, nullptr);
                if (fd >= 0) clients[fd];
            }
            for (std::size_t i = 2; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buffer[4096];
                const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
                // The other end has closed or the read failed. The entry goes along with the
                // descriptor, since the next accept may hand out the same number. Erasing is fine
                // here because the loop runs over fds, not over the map.
                if (n <= 0) {
                    ::close(fds[i].fd);
                    clients.erase(fds[i].fd);
                    continue;
                }
                Client& client = clients[fds[i].fd];
                client.read.append(buffer, static_cast<std::size_t>(n));
                // One read can bring several lines or part of one. From "SPEAK\r\nHel" the command
                // is answered and "Hel" stays until its end arrives.
                for (std::size_t end; (end = client.read.find("\r\n")) != std::string::npos;) {
                    const std::string line = client.read.substr(0, end);
                    client.read.erase(0, end + 2);
                    const std::string reply = answer(client, line);
                    // Without a delay the command still changes the client's state in answer(),
                    // but its reply is dropped.
                    if (!reply.empty() && delay_) client.replies.emplace_back(Clock::now() + *delay_, reply);
                }
            }
            for (auto& [fd, client] : clients) {
                while (!client.replies.empty() && client.replies.front().first <= Clock::now()) {
                    (void)!::write(fd, client.replies.front().second.data(), client.replies.front().second.size());
                    client.replies.erase(client.replies.begin());
                }
            }
        }
        for (auto& [fd, client] : clients) ::close(fd);
    }

    static std::string answer(Client& client, const std::string& line) {
        // This comes before the commands, so a line of text that begins with "QUIT" counts as
        // text. "SPEAK" gets 230, "Hello" gets nothing, and the lone "." gets 225 and ends the
        // message.
        if (client.data) {
            if (line != ".") return {};
            client.data = false;
            return "225-1\r\n225 OK MESSAGE QUEUED\r\n";
        }
        if (line.rfind("SPEAK", 0) == 0) {
            client.data = true;
            return "230 OK RECEIVING DATA\r\n";
        }
        if (line.rfind("QUIT", 0) == 0) return "231 HAPPY HACKING\r\n";
        return "200 OK\r\n";
    }

    std::optional<std::chrono::milliseconds> delay_;
    std::string path_;
    int listening_ = -1;
    int stop_[2] = {-1, -1};
    bool ready_ = false;
    std::thread thread_;
};

// How long the game's thread spent in `f`.
template <class F>
double seconds_in(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Far beyond what the game's own work takes here, far below a hang.
constexpr double kNoWait = 0.2;

}  // namespace

TEST(SpeechWait, AServiceThatHangsOrCrawlsNeverHoldsUpTheGame) {
    struct Case {
        const char* name;
        std::optional<std::chrono::milliseconds> delay;
    };
    for (const Case& c :
         {Case{"never answers", std::nullopt}, Case{"answers in 3 s", std::chrono::milliseconds(3000)}}) {
        SCOPED_TRACE(c.name);
        FakeSpeechService service(c.delay);
        ASSERT_TRUE(service.ready());
        // Both the game and its comforts are held by pointer so that their destruction can be
        // timed at the end. The comforts are built on the game's app and port, so they go first,
        // also when an ASSERT leaves early.
        auto g = std::make_unique<Game>(data_folder());
        comfort::ComfortOptions options;
        options.speech = true;
        options.speakers = comfort::Reading::system_speakers(g->app());
        std::unique_ptr<comfort::Comfort> rings;
        EXPECT_LT(seconds_in([&] {
                      rings = std::make_unique<comfort::Comfort>(g->app(), g->form().port(), std::move(options));
                  }),
                  kNoWait)
            << "starting with speech on";
        g->start();
        EXPECT_LT(seconds_in([&] { g->click_picture(); }), kNoWait) << "going on";
        EXPECT_LT(seconds_in([&] {
                      g->key('V');
                      g->key('V');
                  }),
                  kNoWait)
            << "V";
        EXPECT_TRUE(g->errors().empty());
        // A second on, the service counts as not answering: told once, and
        // speech is off for the rest of the session.
        std::this_thread::sleep_for(platform::SpeakerThread::kPatience + std::chrono::milliseconds(100));
        // The sleep blocks the game's own thread, so the game can take notice of the silence only
        // in this wait.
        g->wait(comfort::Reading::kWatchMs * 2);
        // An ASSERT, because the next line reads the first entry.
        ASSERT_EQ(g->errors().size(), 1u);
        EXPECT_NE(g->errors()[0].find("does not answer"), std::string::npos) << g->errors()[0];
        EXPECT_FALSE(rings->reading().speaking_now());
        EXPECT_LT(seconds_in([&] {
                      g->key('V');
                      g->key('V');
                      g->click_picture();
                  }),
                  kNoWait);
        g->wait(1000);
        EXPECT_EQ(g->errors().size(), 1u);
        EXPECT_LT(seconds_in([&] {
                      rings.reset();
                      g.reset();
                  }),
                  kNoWait)
            << "quitting";
    }
}

// Lines the player has gone past are dropped, not said late: a cancel drops
// everything waiting, and a long queue loses its oldest lines.
TEST(SpeechWait, StaleLinesAreDropped) {
    struct Slow : platform::Speaker {
        std::shared_ptr<std::vector<std::string>> heard;
        std::shared_ptr<std::atomic<int>> started;
        void say(const std::string& utf8) override {
            // Counted before the sleep, so the test can tell that a line is being said and not
            // merely waiting.
            ++*started;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Written down only when the line is finished, which puts "1" ahead of a cancel asked
            // for in the middle of it.
            heard->push_back(utf8);
        }
        void cancel() override { heard->push_back("[cancel]"); }
        bool speaking() const override { return false; }
    };
    auto heard = std::make_shared<std::vector<std::string>>();
    auto started = std::make_shared<std::atomic<int>>(0);
    {
        platform::SpeakerThread speaker([heard, started] {
            auto s = std::make_unique<Slow>();
            s->heard = heard;
            s->started = started;
            return s;
        });
        speaker.say("1");
        // "1" is being said.
        for (int i = 0; i < 500 && *started == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        for (const char* line : {"2", "3"}) speaker.say(line);
        speaker.cancel();
        // These come while "1" still takes its 50 ms, so all six pile up behind the cancel.
        for (const char* line : {"4", "5", "6", "7", "8", "9"}) speaker.say(line);
        for (int i = 0; i < 200 && speaker.busy(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(speaker.busy());
        EXPECT_EQ(speaker.trouble(), "");
    }
    // Read only after the speaker's scope has ended. "2" and "3" fell to the cancel, "4" and "5"
    // to the length of the queue, and the newest four were said in order.
    EXPECT_EQ(*heard, (std::vector<std::string>{"1", "[cancel]", "6", "7", "8", "9"}));
}
