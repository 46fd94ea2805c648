// Counts heap allocations made through operator new, for the per-call figures.
#pragma once
#include <atomic>
#include <cstddef>

extern std::atomic<long long> heapAllocations;
