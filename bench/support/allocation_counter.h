// Heap allocations made by the benchmark program so far: every benchmark links a counting
// global operator new, so a benchmark can report the allocations of its timed loop.
#pragma once

long long AllocationCount();
