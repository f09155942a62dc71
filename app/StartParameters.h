#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the command line asks of a start. Three forms are known: the program
// alone, the program with one start address from a web page, and a restart
// with exactly five arguments; every other command line is a plain start.
// The entry function answers "--version" before it parses.
struct StartParameters
{
    bool webPageStart = false;     // exactly one argument, whatever it holds
    QString startUrl;              // that argument, when it begins with the scheme
    bool restart = false;
    bool languageChanged = false;
    bool passwordChanged = false;
    QString signInAddress;
    bool openForgetPage = false;
    // Not from the command line: a restart's environment sets it.
    bool keyringKeptAccount = false;

    // The arguments include the program at index 0. Texts are read as UTF-8;
    // bytes that are no UTF-8 become replacement characters.
    static StartParameters parse(const QList<QByteArray> &arguments, const QString &schemePrefix);
    static StartParameters parse(int argc, char **argv, const QString &schemePrefix);
    // The one argument "--version": the program prints its version and ends,
    // before anything needs a display.
    static bool asksForVersion(int argc, char **argv);
};
