#pragma once
// Counts the heap blocks alive in the test program (global operator new and delete are
// replaced), so a test can check that a container freed everything it allocated.

#include <cstdint>

std::int64_t LiveAllocations();
