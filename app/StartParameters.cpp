/*
 * Sorts a command line by its number of entries and fills the matching fields; the rest keep their
 * defaults. The argc/argv overload only copies its input into a list and leaves the decision to
 * the other one.
 */
#include "StartParameters.h"

#include <cstring>

namespace {

// Both counts include the program's own name, so a restart has five arguments after it.
const int WebPageEntries = 2;
const int RestartEntries = 6;

// Only "1" sets a flag: "0" and anything else leave it false.
bool flag(const QByteArray &argument)
{
    return argument == "1";
}

} // namespace

StartParameters StartParameters::parse(const QList<QByteArray> &arguments, const QString &schemePrefix)
{
    StartParameters parameters;
    // Tested first and left at once: "restart" as the lone argument counts as a web page start
    // with an empty startUrl, not as a restart.
    if (arguments.size() == WebPageEntries) {
        parameters.webPageStart = true;
        const QString address = QString::fromUtf8(arguments.at(1));
        if (address.startsWith(schemePrefix, Qt::CaseSensitive))
            parameters.startUrl = address;
        return parameters;
    }
    if (arguments.size() == RestartEntries && arguments.at(1) == "restart") {
        parameters.restart = true;
        parameters.languageChanged = flag(arguments.at(2));
        parameters.passwordChanged = flag(arguments.at(3));
        parameters.signInAddress = QString::fromUtf8(arguments.at(4));
        parameters.openForgetPage = flag(arguments.at(5));
    }
    return parameters;
}

StartParameters StartParameters::parse(int argc, char **argv, const QString &schemePrefix)
{
    QList<QByteArray> arguments;
    // Stops at a null entry even when argc promises more, since QByteArray would turn it into an
    // empty argument and change the count.
    for (int i = 0; i < argc && argv[i]; ++i)
        arguments.append(QByteArray(argv[i]));
    return parse(arguments, schemePrefix);
}

bool StartParameters::asksForVersion(int argc, char **argv)
{
    return argc == WebPageEntries && argv[1] && std::strcmp(argv[1], "--version") == 0;
}
