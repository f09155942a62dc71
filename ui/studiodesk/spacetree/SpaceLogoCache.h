#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QString>

// The cache of downloaded team logos under "<app data>/spaceLogo". A file is
// named by the SHA-256 of its address, so no address can place a file
// elsewhere or share one with another address, and it is written only once
// its bytes decode as a picture of a bounded size.
class SpaceLogoCache
{
public:
    static QString folder();
    // Creates the folder when missing; false (logged) when that fails.
    static bool ensureFolder();
    static QString fileFor(const QString &address);
    // http and https addresses only: every other kind is never downloaded.
    static bool isRemoteAddress(const QString &logo);
    // Writes bytes to path atomically when they are an acceptable picture.
    static bool store(const QByteArray &bytes, const QString &path);
    // The cached picture at path, or null when it is missing or refused.
    static QPixmap load(const QString &path);
};
