#pragma once

#include <QString>

#include <optional>

// What the installer asks of the system: sizes in 64 bits and whether a
// program of the user runs. Any thread.
class InstallSystem
{
public:
    // The size in bytes of a regular file that can be opened for reading;
    // nullopt otherwise.
    static std::optional<qint64> fileSize(const QString &path);

    // Free space available to the calling user on the file system that holds
    // `path`, in MiB (rounded down). A path that does not exist yet is asked
    // through its nearest existing parent; nullopt when none can be asked.
    static std::optional<quint64> freeSpaceMiB(const QString &path);

    // Whether a process of the current user runs a program file named
    // `programName` (the file's name, without folders), found through the
    // platform's process scan. A replaced program still counts. False for an
    // empty name or one with a '/' in it; other users' processes and this
    // process never count.
    static bool processExists(const QString &programName);
};
