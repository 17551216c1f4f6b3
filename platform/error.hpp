#pragma once
// The one exception type of the platform layer. Every failure that a player
// can cause with a data file (a missing picture, a bad BMP, a scenario that
// ends early) is raised as an Error whose message names the file and the
// fault; the application's default error report shows it and play goes on.
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
