#pragma once

#include <QString>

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
struct UpdaterSettings
{
    static constexpr qint64 DefaultMaxDescriptionBytes = 1024 * 1024;
    static constexpr qint64 DefaultMaxPackageBytes = 8LL * 1024 * 1024 * 1024;
    static constexpr qint64 DefaultMaxUnpackedBytes = 32LL * 1024 * 1024 * 1024;
    static constexpr int DefaultStallCheckMs = 30000;

    static UpdaterSettings load();

    // The public key file: an absolute setting as it is, a relative one (or
    // the default "updater-public-key.pem") below the installation folder.
    QString publicKeyPath(const QString &installPath) const;

    QString publicKeyFile;
    QString fileServiceHost;
    QString failedLogSignWord;
    QString homePageChina;
    QString homePageInternational;
    qint64 maxDescriptionBytes = DefaultMaxDescriptionBytes;
    qint64 maxPackageBytes = DefaultMaxPackageBytes;
    qint64 maxUnpackedBytes = DefaultMaxUnpackedBytes;
    int stallCheckMs = DefaultStallCheckMs;
};
