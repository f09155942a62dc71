#pragma once

#include <cstddef>
#include <vector>

// Whole-file reading and writing for the program-binary cache. Any thread.
namespace VYOAICL {

class BinaryFile
{
public:
    // Files above this size are refused unread: no cache binary comes near it.
    static constexpr size_t kMaxSize = 64u * 1024 * 1024;

    // _read_binary_file: false (and a log-file line) when the file cannot be
    // opened, is larger than kMaxSize or cannot be read whole.
    static bool read(const char *path, std::vector<unsigned char> *data);
    // _write_binary_file: replaces the file at once (a new file renamed over
    // it), so a reader never sees half of it. False when it was not written.
    static bool write(const char *path, const unsigned char *data, size_t length);
    // file_exists
    static bool exists(const char *path);
};

} // namespace VYOAICL
