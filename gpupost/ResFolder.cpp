/*
 * Keeps one resource folder for the whole process and builds file paths in it. set stores a folder
 * of the caller's; get returns it, or searches for a default and remembers the result. file joins
 * that folder with a name and parks the text in a ring of strings, so that callers can hold a
 * plain pointer for a while. The mutex covers the stored folder.
 */
#include "ResFolder.h"

#include "GpuLog.h"

#include "platform/UserFolders.h"

#include <QFile>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <mutex>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VYOAICL {

namespace {

constexpr int kRingSize = 128;

struct FolderState
{
    std::mutex mutex;
    std::string folder;
    std::string ring[kRingSize];
    std::atomic<unsigned> ringNext{0};
};

FolderState &state()
{
    static FolderState s;
    return s;
}

bool isDirectory(const std::string &path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A folder beside the library holds device code only when nobody but its
// owner (this user or root) can put files into it.
bool isTrustedDirectory(const std::string &path)
{
    // stat follows symbolic links, so owner and mode are those of the target. Mode 0755 passes,
    // while 0775 fails on the group write bit.
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    if (st.st_uid != geteuid() && st.st_uid != 0)
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string withSlash(std::string folder)
{
    // back() needs a text that is not empty; set has already turned away an empty folder.
    if (folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

std::string searchDefault()
{
    const std::string library = ResFolder::libraryFolder();
    if (!library.empty()) {
        std::string up;
        // The levels give the library's own folder, then "../", "../../" and "../../../"; the
        // nearest match wins.
        for (int level = 0; level < 4; ++level, up += "../") {
            const std::string candidate = library + '/' + up + "gpu-cl-res/";
            if (isTrustedDirectory(candidate))
                return candidate;
        }
    }
    const std::string own = GpuLog::folder() + "/gpu-cl-res";
    UserFolders::ensure(QFile::decodeName(own.c_str()));
    return own + '/';
}

} // namespace

std::string ResFolder::libraryFolder()
{
    Dl_info info;
    // Asking for the address of this very function yields the file that contains it, whichever
    // program loaded it.
    if (dladdr(reinterpret_cast<void *>(&ResFolder::libraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    char resolved[PATH_MAX];
    if (!realpath(info.dli_fname, resolved))
        return {};
    std::string path = resolved;
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void ResFolder::set(const char *folder)
{
    if (!folder || !*folder)
        return;
    const std::string path = withSlash(folder);
    if (!isDirectory(path)) {
        GpuLog::writeLine("log.txt", "SetGpuClResPath mkdir:", folder, "\n");
        mkdir(path.c_str(), 0700);
    }
    FolderState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The folder is tested again instead of relying on mkdir's result, so one that another thread
    // created in between also counts.
    if (isDirectory(path)) {
        s.folder = path;
        return;
    }
    GpuLog::writeLine("log.txt", "SetGpuClResPath mkdir failed:", folder, "\n");
    s.folder.clear();
}

const char *ResFolder::get()
{
    FolderState &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An emptied folder (a failed set) is searched again: an empty one
    // would name cache files relative to the working folder.
    if (s.folder.empty())
        s.folder = searchDefault();
    return s.folder.c_str();
}

const char *ResFolder::file(const char *name)
{
    const std::string path = std::string(get()) + (name ? name : "");
    FolderState &s = state();
    // Calls 0 and 128 share an entry. When the unsigned counter wraps the ring goes on in step, as
    // 128 divides its range.
    std::string &slot = s.ring[s.ringNext++ % kRingSize];
    slot = path;
    return slot.c_str();
}

} // namespace VYOAICL
