/*
 * Replaces global new and delete: each new bumps heapAllocations, then takes memory from malloc,
 * and every delete form returns it with free.
 */
#include "bench/alloc_counter.h"

#include <cstdlib>
#include <new>

std::atomic<long long> heapAllocations{0};

void* operator new(std::size_t size)
{
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    // A zero size asks malloc for one byte, so success never yields null.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
