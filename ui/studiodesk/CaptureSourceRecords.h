#pragma once

#include "studiodesk/SourceData.h"

#include <QString>

// The keys and new records of live sources: local and IP cameras, shared
// screens and windows, and the two kinds of phone mirror. A key names the
// device, so each occurs at most once in an area.
class CaptureSourceRecords
{
public:
    static QString localCameraKey(const QString &deviceName);
    static QString desktopShareKey(const QString &shareName);
    // The handle's low 32 bits as a signed decimal number.
    static QString windowShareKey(quint64 handle);
    // A mirrorDataManager::mirrorType; empty for any other value.
    static QString mirrorKey(int mirrorKind);
    // The address as the scenario file may keep it: without user and password.
    static QString storableCameraAddress(const QString &url);

    static SourceData localCamera(const QString &text, const QString &deviceName);
    static SourceData ipCamera(const QString &id, const QString &name, const QString &url);
    static SourceData share(const shareScreenInfo &info);
    // "Mirror", or "Mirror1" when the area holds the other kind already.
    static SourceData mirror(int mirrorKind, bool otherKindPresent);
};
