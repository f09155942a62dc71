#pragma once

#include "CrashAction.h"

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

// Everything a crash needs, built in normal context and never changed once the
// crash handler can see it: the handler only reads these buffers.
class CrashPlan
{
public:
    struct Inputs
    {
        int reportFd = -1;
        QString eventId;
        QByteArray scope;       // one line of JSON
        QString crashIdFile;    // empty: none
        QString reportCopy;     // empty: none
        CrashAction action;
        void (*flushAtCrash)() = nullptr;
    };

    explicit CrashPlan(const Inputs &inputs);
    CrashPlan(const CrashPlan &) = delete;
    CrashPlan &operator=(const CrashPlan &) = delete;

    int reportFd() const { return m_reportFd; }
    // The first lines of the report: format line, event id and scope.
    const std::string &header() const { return m_header; }
    const std::string &eventId() const { return m_eventId; }
    const char *crashIdFile() const { return pathOrNull(m_crashIdFile); }
    const char *reportCopy() const { return pathOrNull(m_reportCopy); }
    const char *program() const { return pathOrNull(m_program); }
    char *const *argv() const { return m_argv.data(); }
    char *const *envp() const { return m_envp.data(); }
    using Flush = void (*)();
    // Null: nothing to flush.
    Flush flushAtCrash() const { return m_flushAtCrash; }

private:
    static const char *pathOrNull(const std::string &path) { return path.empty() ? nullptr : path.c_str(); }
    static std::vector<char *> pointers(std::vector<std::string> &texts);

    int m_reportFd;
    std::string m_header;
    std::string m_eventId;
    std::string m_crashIdFile;
    std::string m_reportCopy;
    std::string m_program;
    std::vector<std::string> m_arguments;
    std::vector<std::string> m_environment;
    std::vector<char *> m_argv;
    std::vector<char *> m_envp;
    Flush m_flushAtCrash;
};
