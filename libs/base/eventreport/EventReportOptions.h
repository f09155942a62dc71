#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

// What EventReport::init is told.
struct EventReportOptions
{
    // Folder of the layer: events/ (one JSON file per event, until the server
    // took it) and crashes/ (crash reports).
    QString databasePath;
    // "<scheme>://<public key>@<host>[:<port>][/<path>]/<project id>". Empty or
    // refused: events are kept in the database folder and not sent.
    QString dsn;
    QString release;
    QString environment;
    bool debug = false;              // the layer's debug log lines
    double tracesSampleRate = 0.0;   // accepted; the layer records no transactions
    // A crash appends its event id to this file, after a "," when the file is
    // not empty. Empty: no file.
    QString crashIdFile;
    // Runs on the capturing thread for every captured event except crash
    // events; returns the event to keep, an empty object drops it.
    std::function<QJsonObject(QJsonObject event)> beforeSend;
    // Runs first at a crash, in the signal handler: it must be
    // async-signal-safe (the program's log writes out what waits).
    void (*flushAtCrash)() = nullptr;
    // Runs inside init, once for every crash report an earlier run left, with
    // the crash event made from it and the report's path; returns the event to
    // send. Whatever cannot be done inside a signal handler is done here.
    std::function<QJsonObject(QJsonObject event, const QString &reportPath)> onCrash;
};
