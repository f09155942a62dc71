/*
 * Repeats write() until the buffer is used up, moving on by what each call took.
 */
#include "DescriptorWrite.h"

#include <cerrno>

#include <unistd.h>

bool DescriptorWrite::all(int fd, const void *data, size_t size)
{
    const char *next = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = write(fd, next, size);
        // Interrupted before any byte went out, so the same piece is tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        size -= size_t(written);
    }
    return true;
}
