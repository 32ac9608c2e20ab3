/*
 * Replaces the global new and delete with versions built on malloc and free, and counts
 * allocations on threads where an AllocationCounter is alive. Both the count and the arming are
 * per thread, so a counter must be destroyed on the thread that created it.
 */
#include "tests/support/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

// A depth, not a flag: ending an inner counter leaves an outer one counting.
thread_local int armed = 0;
thread_local long allocations = 0;

void* Allocate(std::size_t size) {
    if (armed > 0) ++allocations;
    // malloc(0) may return null, which would pass for exhausted memory.
    return std::malloc(size ? size : 1);
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace testsupport {

AllocationCounter::AllocationCounter() : start_(allocations) {
    ++armed;
}
AllocationCounter::~AllocationCounter() {
    --armed;
}
long AllocationCounter::count() const {
    return allocations - start_;
}

}  // namespace testsupport

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
