#pragma once
// The version every program prints for --version, from the build's project
// version, so that the game, its tools and their manual pages agree.

namespace platform {

const char* version();

}  // namespace platform
