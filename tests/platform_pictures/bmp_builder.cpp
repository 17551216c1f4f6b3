#include "bmp_builder.hpp"

#include <atomic>
#include <fstream>
#include <unistd.h>

namespace pictures_test {}  // namespace pictures_test
