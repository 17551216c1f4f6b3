#include "platform/pixel_memory.hpp"

namespace platform {

// Plain blocks from operator new. Laying large blocks on huge pages and
// keeping freed ones for the next picture was tried: it saved little time
// and held several megabytes more, growing with play.
void* allocate_pixel_memory(std::size_t bytes) { return ::operator new(bytes == 0 ? 1 : bytes); }

void free_pixel_memory(void* block, std::size_t) noexcept { ::operator delete(block); }

}  // namespace platform
