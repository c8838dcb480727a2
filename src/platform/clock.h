#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32 (about 49.7 days).
uint32_t GetTime();
void SleepMs(unsigned ms);
