#pragma once

#include <string>

// The library's leveled log: a message goes to its object's callback when it
// has one, else to "log.txt" (levels at or below the write level) and to the
// console. "log.txt" lies in the per-user cache folder, never the working
// folder. Settings and counters are process-wide; any thread may log.
namespace VYOAICL {

struct post_state;

enum LogLevel { LogError = 100, LogWarning = 200, LogProgress = 300, LogTrace = 400 };

class GpuLog
{
public:
    static void setBlockLevel(int level);
    static void setWriteLevel(int level);
    static void setMaxWrites(int count);

    // my_log: state may be null (no object, so never the callback).
    static void log(const post_state *state, int level, const char *format, ...)
        __attribute__((format(printf, 3, 4)));
    // write_log_file: one line of a, b and c (a time stamp first when a is
    // not empty); a file name without a folder lies in the log folder.
    static void writeLine(const char *file, const char *a, const char *b, const char *c);

    // The folder of "log.txt": $XDG_CACHE_HOME/Ocuvi/gpupost.
    static std::string folder();
    static std::string logFile();
};

} // namespace VYOAICL
