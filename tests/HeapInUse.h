#pragma once

#include <malloc.h>

// The bytes the C library's heap has handed out and not had back, in every
// arena: read before and after building something, what it keeps.
inline long long HeapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<long long>(info.uordblks) + static_cast<long long>(info.hblkhd);
}
