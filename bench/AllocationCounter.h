#pragma once
// Counts every heap allocation of the process, so a benchmark can report how many its hot
// path makes (the steady frame loop must make none).
//
// This header replaces the global operator new and delete: include it in exactly one
// translation unit of a program. Each benchmark in bench/ is one source file, so each
// includes it once at most.
#include <atomic>
#include <cstdlib>
#include <new>

namespace ms::bench {

inline std::atomic<long> gAllocations{0};

// Allocations made so far by the whole process; take the difference around the code measured.
inline long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

}  // namespace ms::bench

void* operator new(std::size_t n) {
    ms::bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
