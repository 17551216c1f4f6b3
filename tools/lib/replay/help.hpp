#pragma once
// `quorvale-replay --help`: the command line and every event word.

namespace replay {

extern const char* const kHelp;

}  // namespace replay
