// speech-dispatcher through its client library, loaded with dlopen. The
// library's header gives the types and names; nothing links against it.
#include "platform/speech/speech_service.hpp"

#include <dlfcn.h>
#include <libspeechd.h>

#include <cstdlib>

#include "platform/error.hpp"
#include "platform/speech/speaker_thread.hpp"

namespace platform {
namespace {

constexpr const char* kLibrary = "libspeechd.so.2";

struct Library {
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_set_language) set_language = nullptr;
};

template <class F>
void find(void* handle, const char* name, F& out) {
    out = reinterpret_cast<F>(::dlsym(handle, name));
    if (!out) throw Error(std::string(kLibrary) + ": " + name + " is missing from the speech service's library");
}

// Loaded once, and kept for the rest of the run: a connection may outlive a
// speaker that is turned off and on again.
const Library& library() {
    static const Library loaded = [] {
        void* handle = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = ::dlerror();
            throw Error(std::string(kLibrary) + ": the speech service's library cannot be loaded (" +
                        (why ? why : "not found") + "); install speech-dispatcher to hear the game");
        }
        Library lib;
        find(handle, "spd_open2", lib.open2);
        find(handle, "spd_close", lib.close);
        find(handle, "spd_say", lib.say);
        find(handle, "spd_cancel", lib.cancel);
        find(handle, "spd_set_language", lib.set_language);
        return lib;
    }();
    return loaded;
}

class SpeechDispatcher : public Speaker {
public:
    SpeechDispatcher(const Library& lib, SPDConnection* connection) : lib_(lib), connection_(connection) {}
    ~SpeechDispatcher() override { lib_.close(connection_); }
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    void say(const std::string& utf8) override {
        if (lib_.say(connection_, SPD_TEXT, utf8.c_str()) < 0)
            throw Error("speech-dispatcher: the service stopped taking what the game says");
        said_ = true;
    }
    void cancel() override {
        lib_.cancel(connection_);
        said_ = false;
    }
    // The service is not asked: a cancel when it has fallen silent does
    // nothing, so anything said since the last cancel counts.
    bool speaking() const override { return said_; }

private:
    const Library& lib_;
    SPDConnection* connection_;
    bool said_ = false;
};

}  // namespace

std::unique_ptr<Speaker> open_speech_service(const std::string& client_name, const std::string& language) {
    const Library& lib = library();
    char* why = nullptr;
    // The address comes from the service's own settings (SPEECHD_ADDRESS or
    // its default socket); a service installed but not running is started.
    SPDConnection* connection =
        lib.open2(client_name.c_str(), "main", nullptr, SPD_MODE_SINGLE, nullptr, /*autospawn=*/1, &why);
    if (!connection) {
        std::string message = "speech-dispatcher: no speech service answers";
        if (why) {
            std::string reason(why);
            for (char& c : reason)
                if (c == '\n' || c == '\r') c = ' ';
            while (!reason.empty() && reason.back() == ' ') reason.pop_back();
            message += " (" + reason + ")";
            std::free(why);
        }
        throw Error(message);
    }
    auto speaker = std::make_unique<SpeechDispatcher>(lib, connection);
    if (lib.set_language(connection, language.c_str()) < 0)
        throw Error("speech-dispatcher: the service refused the language " + language);
    return speaker;
}

std::unique_ptr<Speaker> start_speech_service(const std::string& client_name, const std::string& language) {
    return std::make_unique<SpeakerThread>(
        [client_name, language] { return open_speech_service(client_name, language); });
}

}  // namespace platform
