#pragma once

#include <QString>
#include <QStringList>

// The updater's settings, the [updater] group of the per-user services file
// (VyoServicesConfig), read anew by load(). Nothing of it is compiled in but
// the defaults of the limits.
//
//   publicKeyFile=<PEM file>      the release key the update description is
//                                 signed with; relative to the installation
//   fileServiceHost=<host>        where a failed run's log is uploaded (https)
//   failedLogSignWord=<text>      the upload's signing constant; never logged
//   homePageChina=<https address>, homePageInternational=<https address>
//   maxDescriptionBytes=<n>       1 MiB unless set
//   maxPackageBytes=<n>           8 GiB unless set
//   maxUnpackedBytes=<n>          32 GiB unless set: what a package may unpack to
//   stallCheckMs=<n>              30000 unless set: a range without progress
//                                 over two checks fails
//   deadlineGraceMs=<n>           120000 unless set, and
//   minBytesPerSecond=<n>         16384 unless set: a download (the size
//                                 probe, the description, a package) fails
//                                 when it has not ended after the grace plus
//                                 its size at that rate, however steadily
//                                 its bytes come
//   trustedAuthorityFile=<PEM>    one more certificate authority the update
//                                 host's certificate may chain to (the
//                                 development host of `tools/ocuvi.sh run`);
//                                 none in an installation
//   installerCommand=<program and arguments>
//                                 what installs a downloaded Debian package,
//                                 the package's path appended as one more
//                                 argument; "pkexec apt-get install -y"
//                                 unless set. Split into an argument list,
//                                 never given to a shell
struct UpdaterSettings
{
    static constexpr qint64 DefaultMaxDescriptionBytes = 1024 * 1024;
    static constexpr qint64 DefaultMaxPackageBytes = 8LL * 1024 * 1024 * 1024;
    static constexpr qint64 DefaultMaxUnpackedBytes = 32LL * 1024 * 1024 * 1024;
    static constexpr int DefaultStallCheckMs = 30000;
    static constexpr int DefaultDeadlineGraceMs = 120000;
    static constexpr qint64 DefaultMinBytesPerSecond = 16 * 1024;

    static UpdaterSettings load();

    // The public key file: an absolute setting as it is, a relative one (or
    // the default "updater-public-key.pem") below the installation folder.
    QString publicKeyPath(const QString &installPath) const;
    // The installer command as a program and its arguments; empty when the
    // setting is not a command.
    QStringList installerProgram() const;
    // How long a download of that many bytes may take in all.
    qint64 deadlineMs(qint64 bytes) const;

    QString publicKeyFile;
    QString fileServiceHost;
    QString failedLogSignWord;
    QString homePageChina;
    QString homePageInternational;
    qint64 maxDescriptionBytes = DefaultMaxDescriptionBytes;
    qint64 maxPackageBytes = DefaultMaxPackageBytes;
    qint64 maxUnpackedBytes = DefaultMaxUnpackedBytes;
    int stallCheckMs = DefaultStallCheckMs;
    int deadlineGraceMs = DefaultDeadlineGraceMs;
    qint64 minBytesPerSecond = DefaultMinBytesPerSecond;
    QString trustedAuthorityFile;
    QString installerCommand;
};
