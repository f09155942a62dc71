/*
 * Copies the inputs into byte strings and builds the null-terminated pointer arrays that an exec
 * call expects, so the crash handler has nothing left to convert or allocate. The constructor
 * fills the string lists first and takes the pointers last.
 */
#include "CrashPlan.h"

#include <QFile>

namespace {

std::string localText(const QString &text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace

CrashPlan::CrashPlan(const Inputs &inputs)
    : m_reportFd(inputs.reportFd)
    , m_eventId(inputs.eventId.toStdString())
    , m_crashIdFile(localText(inputs.crashIdFile))
    , m_reportCopy(localText(inputs.reportCopy))
    , m_program(localText(inputs.action.program))
    , m_flushAtCrash(inputs.flushAtCrash)
{
    m_header = "OCUVI-CRASH 1\nevent_id " + m_eventId + "\nscope " + inputs.scope.toStdString() + "\n";
    if (!m_program.empty()) {
        m_arguments.push_back(m_program);
        for (const QString &argument : inputs.action.arguments)
            m_arguments.push_back(argument.toStdString());
        for (const QString &entry : inputs.action.environment)
            m_environment.push_back(entry.toStdString());
    }
    // Needs both lists complete: a later push_back could move the strings and leave these pointers
    // dangling.
    m_argv = pointers(m_arguments);
    m_envp = pointers(m_environment);
}

std::vector<char *> CrashPlan::pointers(std::vector<std::string> &texts)
{
    std::vector<char *> list;
    list.reserve(texts.size() + 1);
    for (std::string &text : texts)
        list.push_back(text.data());
    // An empty list still yields this one entry.
    list.push_back(nullptr);
    return list;
}
