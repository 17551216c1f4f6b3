#pragma once
// Watches the size of the largest single allocation made while a probe is
// alive, so a test can show that a picture with absurd claims is refused
// before its pixels are allocated.
#include <cstddef>

namespace pictures_test {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;
    std::size_t largest() const;
};

}  // namespace pictures_test
