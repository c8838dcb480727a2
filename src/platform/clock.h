#pragma once
#include <cstdint>

// Milliseconds since an arbitrary start, wrapping at 2^32 (about 49.7 days).
uint32_t GetTime();
// Tests drive timing through their own clock; null puts the system clock back.
void SetTimeSourceForTests(uint32_t (*source)());
void SleepMs(unsigned ms);
