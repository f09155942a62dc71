#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

// The updater's run arguments: what the command line brings and what the
// entry derives from it, read by every part of the updater. Its JSON form is
// the whole command line of the second stage. One instance per process,
// filled on the main thread before the worker thread starts; afterwards only
// the update state machine writes `option`, on its thread.
class ExtractArguments : public QObject
{
    Q_OBJECT

public:
    static ExtractArguments *instance();

    // False, and nothing changed, for text that is not a JSON object.
    bool fromJson(const QString &text);
    // Empty while `option` is empty.
    QString toJson() const;

    // "<folder>/updater_<app>_<version>_<user>_<option>_<platform>_<time>.log"
    // with every part reduced to letters, digits, '.', '-' and '_', so names
    // from the command line cannot lead out of the folder.
    QString logFilePathIn(const QString &folder, const QDateTime &time) const;

    QString option;
    QString mainAppVersion;
    QString updateJsonUrl;
    QString installPath;
    QString userName;
    QString mainAppName;
    QString autoLoginUrl;
    QString logFilePath;
    QString platform;
    QString lang;
    QString updaterDataDir;
    QString appDataDir;
    // The user agreed in this run that programs using the virtual camera
    // are ended ("virtualCamAgreed" of the JSON form; false when absent).
    bool virtualCamAgreed = false;

private:
    ExtractArguments() = default;
};
