#pragma once

namespace testsupport {

/// Counts heap allocations made on this thread while alive, to prove that a warmed-up path
/// allocates nothing. Link tests/support/CountingAllocator.cpp into the test binary: it replaces
/// the global allocator (every form, so libraries loaded by SDL pair their calls correctly).
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    /// Allocations since construction.
    long count() const;

private:
    long start_;
};

}  // namespace testsupport
