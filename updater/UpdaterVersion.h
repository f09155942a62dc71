#pragma once

// The updater's own version, and the network layer's version its requests
// name (the User-Agent the update service knows).
struct UpdaterVersion
{
    static constexpr const char *program = "4.21.12.6";
    static constexpr const char *networkLayer = "5.15.1";
    static constexpr const char *programName = "VyoUpdater";
};
