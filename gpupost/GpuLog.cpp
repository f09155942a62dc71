/*
 * Formats messages, sorts them by level and appends lines to text files. Lower numbers are more
 * severe. The block level is tested before anything else, so a blocked message does not reach a
 * callback either. The write limit sits in writeLine(), so direct calls use up the same allowance
 * as logged messages.
 */
#include "GpuLog.h"

#include "PostState.h"

#include "platform/UserFolders.h"

#include <QFile>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace VYOAICL {

namespace {

struct LogSettings
{
    // Above LogTrace (400), so by default none of the four named levels is blocked.
    std::atomic<int> blockLevel{500};
    std::atomic<int> writeLevel{LogError};
    std::atomic<int> maxWrites{1000};
    std::atomic<int> writes{0};
    std::atomic<bool> firstWriteDone{false};
};

LogSettings &settings()
{
    static LogSettings s;
    return s;
}

} // namespace

void GpuLog::setBlockLevel(int level) { settings().blockLevel = level; }
void GpuLog::setWriteLevel(int level) { settings().writeLevel = level; }
void GpuLog::setMaxWrites(int count) { settings().maxWrites = count; }

std::string GpuLog::folder()
{
    // Worked out once; a cache folder that changes later is not noticed.
    static const std::string path = QFile::encodeName(UserFolders::cacheDir() + QStringLiteral("/gpupost")).toStdString();
    return path;
}

std::string GpuLog::logFile() { return folder() + "/log.txt"; }

void GpuLog::log(const post_state *state, int level, const char *format, ...)
{
    if (level >= settings().blockLevel)
        return;
    // Longer messages are cut to 1023 characters. The array ends with this call, so a callback
    // must copy what it wants to keep.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (state && state->logCallback) {
        state->logCallback(level, text);
        return;
    }
    if (level <= settings().writeLevel)
        writeLine("log.txt", text, "", "");
    std::fputs(text, level <= LogError ? stderr : stdout);
}

void GpuLog::writeLine(const char *file, const char *a, const char *b, const char *c)
{
    LogSettings &s = settings();
    // Counts attempts: a folder or file that cannot be opened uses up the limit too.
    if (++s.writes > s.maxWrites)
        return;
    std::string path = file;
    if (path.find('/') == std::string::npos) {
        if (!UserFolders::ensure(QFile::decodeName(folder().c_str())))
            return;
        path = folder() + '/' + path;
    }
    FILE *out = std::fopen(path.c_str(), "a");
    if (!out)
        return;
    if (!s.firstWriteDone.exchange(true))
        std::fputs("--------------------------------\n", out);
    if (a && *a) {
        const std::time_t now = std::time(nullptr);
        std::tm local;
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        std::fprintf(out, "%s | ", stamp);
    }
    std::fprintf(out, "%s%s%s\n", a ? a : "", b ? b : "", c ? c : "");
    // Closing after each line hands it to the system, so it outlasts a crash of the process.
    std::fclose(out);
}

} // namespace VYOAICL
