#pragma once

#include <QMutex>
#include <QHash>
#include <QString>

// FFmpeg's own log lines go to the Qt log through this filter, so push
// addresses never reach a log whole: every address is cut to its scheme, host
// and application, and every registered secret (stream keys, user names,
// passwords) is blotted out. One per process; any thread.
class FfmpegLogFilter
{
public:
    static FfmpegLogFilter &instance();

    // Installs the FFmpeg log callback; later calls do nothing.
    void install();
    // Secrets are counted: each add needs its remove.
    void addSecret(const QString &secret);
    void removeSecret(const QString &secret);

    QString redact(const QString &line) const;
    // "scheme://host[:port]/application" of an address, nothing more.
    static QString safeAddress(const QString &address);

private:
    FfmpegLogFilter() = default;

    mutable QMutex m_mutex;
    QHash<QString, int> m_secrets;
    bool m_installed = false;
};
