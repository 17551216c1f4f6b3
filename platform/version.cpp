/*
 * Returns the build's version string, or "unknown" when the build defines none.
 */
#include "platform/version.hpp"

#ifndef QUORVALE_VERSION
#define QUORVALE_VERSION "unknown"
#endif

namespace platform {

const char* version() { return QUORVALE_VERSION; }

}  // namespace platform
