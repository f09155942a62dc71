#pragma once

#include <cstddef>

// Writing to a file descriptor without the C library's buffers or locks, so
// that a signal handler may do it too.
class DescriptorWrite
{
public:
    // Async-signal-safe. Writes the whole buffer, through interrupted and
    // partial writes; false when the descriptor refuses more.
    static bool all(int fd, const void *data, size_t size);
};
