/*
 * Derives the MD5 keys that name live capture devices and builds the SourceData records that carry
 * them. Each record builder starts from newSource, which supplies a fresh id and the type, and
 * then fills in the name, the key and the fields of its kind. A key depends on the argument alone,
 * so it can be computed again for a device and compared with the md5 of an existing record.
 * Nothing is remembered between calls.
 */
#include "CaptureSourceRecords.h"

#include "studiodesk/scenario/ScenarioIds.h"
#include "capture/AddressText.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/SourceType.h"
#include "vyocommonlib/totalcommon.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

const int kCameraLook = 30;

SourceData newSource(int type)
{
    SourceData source;
    source.sourceId = ScenarioIds::create();
    source.type = type;
    return source;
}

} // namespace

QString CaptureSourceRecords::localCameraKey(const QString &deviceName)
{
    return totalcommon::generateMd5(deviceName);
}

QString CaptureSourceRecords::desktopShareKey(const QString &shareName)
{
    return totalcommon::generateMd5(shareName);
}

QString CaptureSourceRecords::windowShareKey(quint64 handle)
{
    // The casts drop the upper half of the handle and read the rest as signed: 0xFFFFFFFF is
    // hashed as "-1", 0x100000005 as "5". Another width or sign would give keys that no longer
    // match records made earlier.
    return totalcommon::generateMd5(QString::number(qint32(quint32(handle))));
}

QString CaptureSourceRecords::mirrorKey(int mirrorKind)
{
    switch (mirrorKind) {
    case mirrorDataManager::MirrorTypeLumetra:
        return totalcommon::generateMd5(QStringLiteral("LumetraMirror"));
    case mirrorDataManager::MirrorTypeAirPlay:
        return totalcommon::generateMd5(QStringLiteral("AirplayMirror"));
    default:
        return QString();
    }
}

// A password with a raw '/' or '@' defeats the URL parser; the stored form
// still drops everything up to the last '@' of the authority then.
QString CaptureSourceRecords::storableCameraAddress(const QString &url)
{
    const QUrl address(url);
    // A valid URL with empty user info still takes the fallback, because a password can be
    // misparsed without an error: in "user:12/3@host" after the scheme, "user" becomes the host
    // and 12 the port.
    if (address.isValid() && !address.userInfo().isEmpty())
        return address.adjusted(QUrl::RemoveUserInfo).toString();
    return addressWithoutCredentials(url);
}

SourceData CaptureSourceRecords::localCamera(const QString &text, const QString &deviceName)
{
    SourceData source = newSource(SourceType::LocalCamera);
    source.name = text;
    source.description = deviceName;
    source.md5 = localCameraKey(deviceName);
    source.camerasettings.whiten = kCameraLook;
    source.camerasettings.thinface = kCameraLook;
    source.camerasettings.grinding = kCameraLook;
    source.camerasettings.beauty = 0;
    return source;
}

SourceData CaptureSourceRecords::ipCamera(const QString &id, const QString &name, const QString &url)
{
    SourceData source = newSource(SourceType::NetworkCamera);
    source.name = name;
    source.description = storableCameraAddress(url);
    // The caller's id is the key as it stands, not a hash, and does not change with the address.
    source.md5 = id;
    return source;
}

SourceData CaptureSourceRecords::share(const shareScreenInfo &info)
{
    const bool window = info.type == SourceType::SharedWindow;
    SourceData source = newSource(window ? SourceType::SharedWindow : SourceType::SharedScreen);
    source.name = info.target.title;
    source.md5 = window ? windowShareKey(info.target.hwnd) : desktopShareKey(info.name);
    source.shareInfo = info;
    return source;
}

SourceData CaptureSourceRecords::mirror(int mirrorKind, bool otherKindPresent)
{
    // Any kind but AirPlay gets the Android type here, while mirrorKey returns an empty key for a
    // kind it does not know; pass one of the two known kinds.
    const int type = mirrorKind == mirrorDataManager::MirrorTypeAirPlay ? SourceType::AirPlayMirror : SourceType::AndroidMirror;
    SourceData source = newSource(type);
    source.name = QCoreApplication::translate("ContentContainerWidget", "Mirror");
    if (otherKindPresent)
        source.name += QLatin1Char('1');
    source.md5 = mirrorKey(mirrorKind);
    source.mirrorKind.started = 1;
    source.mirrorKind.mirrorType = type;
    return source;
}
