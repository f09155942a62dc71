/*
 * Keeps a channel's two source pointers behind one mutex and builds the objects that go into them.
 * Readers get a shared copy, so a source stays alive while they use it even if the slot lets it
 * go, and captures are stopped on such copies outside the lock. The builders store nothing in the
 * slot: what they return belongs to the caller, who hands it over through replace or setIncoming.
 * The mirror functions work on counters held by mirrorDataManager, so joins and leaves have to
 * pair up for the audio to close with the last mirror.
 */
#include "ChannelSourceSlot.h"

#include "studiodesk/sceneshow/graphicspart/channelitem/ChannelItemState.h"
#include "capture/CAnimationPic.h"
#include "capture/CCameraType.h"
#include "capture/CMediaType.h"
#include "capture/CMirrorAndroid.h"
#include "capture/CMirrorApple.h"
#include "capture/CPicType.h"
#include "capture/CPptType.h"
#include "capture/CSSCaptureType.h"
#include "capture/QtAVBackPlayer.h"
#include "SettingsDataManager.h"
#include "studiodesk/channelmanager/mirrorDataManager.h"
#include "studiodesk/sceneshow/graphicspart/ChannelSourceFactory.h"
#include "studiodesk/SourceType.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

namespace {

// The handlers act on the mirroring source they were made for and go with it.
void connectMirror(CFileBase *mirror, bool logged)
{
    // The source is both sender and context, so destroying it cuts the connection and the captured
    // raw pointer cannot dangle.
    if (auto *android = qobject_cast<CMirrorAndroid *>(mirror)) {
        QObject::connect(android, &CMirrorAndroid::AndroidMirrorStop, android, [android] { android->stopCapture(); });
        return;
    }
    auto *apple = qobject_cast<CMirrorApple *>(mirror);
    if (!apple)
        return;
    // A stop report is just logged. The three error signals below are the ones that end the
    // capture.
    QObject::connect(apple, &CMirrorApple::onStopped, apple, [logged](int sceneId, int channelId) {
        if (logged)
            qInfo() << "MIRR--onStopped---iSceneID:" << sceneId << "--iChannelID:" << channelId;
    });
    QObject::connect(apple, &CMirrorApple::appleConnectError, apple, [apple, logged] {
        apple->stopCapture();
        if (logged)
            qInfo("MIRR--appleConnectError");
    });
    QObject::connect(apple, &CMirrorApple::appleProcessError, apple, [apple, logged] {
        apple->stopCapture();
        if (logged)
            qInfo("MIRR--appleProcessError");
    });
    QObject::connect(apple, &CMirrorApple::castRelayStartError, apple, [apple, logged] {
        apple->stopCapture();
        if (logged)
            qInfo("MIRR--castRelayStartError");
    });
}

} // namespace

ChannelSourceSlot::Request ChannelSourceSlot::requestOf(const ChannelItemState &state)
{
    // The state is read at this moment, so a caller has to store the new location, share or mirror
    // record in it before asking for a request.
    Request request;
    request.sceneFilterId = state.filters.sceneFilterId();
    request.channelFilterId = state.filters.channelFilterId();
    request.location = state.sourceLocation;
    request.frameRate = state.frameRate;
    request.outputSize = state.outputSize();
    request.share = state.m_shareInfo;
    request.mirror = state.mirrorState;
    request.channelIndex = state.channelIndex;
    return request;
}

QSharedPointer<CFileBase> ChannelSourceSlot::current() const
{
    // The copy is made under the lock because another thread may be reading the pointer while the
    // main thread assigns it. The copy's own reference keeps the object alive after the unlock.
    QMutexLocker lock(&m_mutex);
    return m_current;
}

QSharedPointer<CFileBase> ChannelSourceSlot::incoming() const
{
    QMutexLocker lock(&m_mutex);
    return m_incoming;
}

void ChannelSourceSlot::replace(const QSharedPointer<CFileBase> &source, bool stopPrevious)
{
    // Stopping comes before the lock: stopCurrent takes the same mutex through current(), and a
    // QMutex is not recursive by default, so the other order would deadlock.
    if (stopPrevious)
        stopCurrent();
    QMutexLocker lock(&m_mutex);
    m_current = source;
}

void ChannelSourceSlot::setIncoming(const QSharedPointer<CFileBase> &source)
{
    QMutexLocker lock(&m_mutex);
    m_incoming = source;
}

void ChannelSourceSlot::stopCurrent()
{
    // The capture is stopped on a copy with the mutex free, so a thread calling current() does not
    // wait for the stop to finish.
    if (const QSharedPointer<CFileBase> source = current())
        source->stopCapture();
}

void ChannelSourceSlot::stopIncoming()
{
    if (const QSharedPointer<CFileBase> source = incoming())
        source->stopCapture();
}

void ChannelSourceSlot::stopBoth()
{
    for (const QSharedPointer<CFileBase> &source : {current(), incoming()}) {
        // The cast of a null source is null too, so an empty slot falls through to the second test
        // and is skipped. A media source that has no player gets no call at all.
        if (CMediaType *media = qobject_cast<CMediaType *>(source.data())) {
            if (media->getPlayer())
                media->getPlayer()->stop();
        } else if (source) {
            source->stopCapture();
        }
    }
}

void ChannelSourceSlot::dropCurrent()
{
    // If the slot holds the last reference, the source is destroyed while the mutex is locked, so
    // its destructor must not call back into this slot.
    QMutexLocker lock(&m_mutex);
    m_current.reset();
}

// Holders besides the slot (a tick in flight) keep an object until they let go.
void ChannelSourceSlot::clear()
{
    QSharedPointer<CFileBase> incoming;
    {
        QMutexLocker lock(&m_mutex);
        m_current.reset();
        // The incoming source is moved out so that it can be stopped after the unlock. The current
        // one is dropped without a stop; a caller that wants it stopped does so first, as
        // ChannelSourceSwitch::clear does.
        incoming.swap(m_incoming);
    }
    if (incoming)
        incoming->stopCapture();
}

bool ChannelSourceSlot::capturesWhile(int sourceKind, bool visible, bool cameraMissing)
{
    // A visible local camera that is missing gives false, while a visible network camera gives
    // true even when marked missing: its failures set that flag too, and a new start can bring it
    // back. Kinds other than cameras capture while hidden as well.
    if (sourceKind == SourceType::LocalCamera)
        return visible && !cameraMissing;
    if (sourceKind == SourceType::NetworkCamera)
        return visible;
    return true;
}

CCameraType *ChannelSourceSlot::buildCamera(const Request &r)
{
    // The casts need non-negative numbers. A request left with its default output size of -1 x -1
    // would ask for a width of 4294967295.
    return new CCameraType(r.sceneFilterId, r.channelFilterId, r.location, unsigned(r.frameRate),
                           unsigned(r.outputSize.width()), unsigned(r.outputSize.height()));
}

CMediaType *ChannelSourceSlot::buildMedia(const Request &r, const QString &audioPicture)
{
    auto *media = new CMediaType(r.sceneFilterId, r.channelFilterId, r.location);
    if (!audioPicture.isEmpty())
        media->setReplaceImg(audioPicture);
    return media;
}

CPicType *ChannelSourceSlot::buildPicture(const Request &r, bool wholePicture)
{
    auto *picture = new CPicType(r.sceneFilterId, r.channelFilterId);
    if (r.location.isEmpty())
        return picture;
    if (!wholePicture) {
        picture->load(r.location, false);
        return picture;
    }
    QImage image(r.location);
    // An unreadable file is logged and its null image is still set, so the caller gets a picture
    // object in any case.
    if (image.isNull())
        qWarning() << "channel item: background picture unreadable, channel" << r.channelIndex;
    picture->setImg(image);
    return picture;
}

CSSCaptureType *ChannelSourceSlot::buildShare(const Request &r, bool logged)
{
    const int kind = r.share.type;
    if (logged && kind == SourceType::SharedScreen)
        qInfo("--- @@@@@@@@@@@@@@@ --- share Type: SCREEN");
    else if (logged && kind == SourceType::SharedWindow)
        qInfo("--- @@@@@@@@@@@@@@@ --- share Type: Window");
    // Other share kinds get false without a look at the settings, even where the system supports
    // this capture.
    const bool wgc = (kind == SourceType::SharedScreen || kind == SourceType::SharedWindow)
        && SettingsDataManager::Instance()->isSupportWGCCapture();
    return new CSSCaptureType(r.sceneFilterId, r.channelFilterId, r.share.target.monitorIndex,
                              _SSCaptureMode(ChannelSourceFactory::shareCaptureMode(kind)), r.share.target.hwnd,
                              ChannelSourceFactory::shareExclusions(kind), wgc);
}

QSharedPointer<CFileBase> ChannelSourceSlot::buildMirror(const Request &r, bool logged)
{
    const QSharedPointer<CFileBase> mirror =
        ChannelSourceFactory::createMirror(r.sceneFilterId, r.channelFilterId, r.mirror);
    if (mirror)
        connectMirror(mirror.data(), logged);
    return mirror;
}

CAnimationPic *ChannelSourceSlot::buildAnimation(const Request &r)
{
    return new CAnimationPic(r.sceneFilterId, r.channelFilterId, r.location);
}

CPptType *ChannelSourceSlot::buildSlideShow(const Request &r)
{
    return new CPptType(r.sceneFilterId, r.channelFilterId);
}

ChannelSourceSlot::SlideShowOutline ChannelSourceSlot::outlineOf(const QString &description)
{
    SlideShowOutline outline;
    // No step needs its own check: text that does not parse, or a missing key, yields an empty
    // object that passes down the chain to the test below.
    const QJsonObject html5 = QJsonDocument::fromJson(description.toUtf8())
                                  .object()
                                  .value(QStringLiteral("output"))
                                  .toObject()
                                  .value(QStringLiteral("HTML5"))
                                  .toObject();
    if (html5.isEmpty())
        return outline;
    outline.found = true;
    // Missing numbers become 0, not the defaults. An HTML5 object holding just a pageNumber of 12
    // is found, with a size of 0 x 0 and 12 pages.
    outline.size = QSize(html5.value(QStringLiteral("width")).toInt(), html5.value(QStringLiteral("height")).toInt());
    outline.pageCount = html5.value(QStringLiteral("pageNumber")).toInt();
    return outline;
}

bool ChannelSourceSlot::configureSlideShow(CPptType *slides, const QString &description, int page)
{
    const QJsonObject root = QJsonDocument::fromJson(description.toUtf8()).object();
    // An object without members counts as unreadable too.
    if (root.isEmpty())
        return false;
    slides->setDataFile(root.value(QStringLiteral("output")).toObject());
    slides->setPptType(root.value(QStringLiteral("vyoFileType")).toString());
    slides->load(root.value(QStringLiteral("path")).toString(), false);
    // The page is turned after the load. A negative page becomes 0 first, since the cast would
    // make a huge page number of it.
    slides->turntoPage(unsigned(qMax(0, page)));
    return true;
}

void ChannelSourceSlot::joinMirror(const QString &sceneId, const QString &channelId, const SourceKind &mirror)
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // A mirror outside the companion group is counted as AirPlay, so the caller must pass a record
    // that really describes a mirror.
    if (ChannelSourceFactory::mirrorGroupOf(mirror) == ChannelSourceFactory::CompanionMirror) {
        mirrors->setSelectedAndroidCountOf(sceneId, mirrors->selectedAndroidCountOf(sceneId) + 1);
        mirrors->addAndroidMirrorChannel(sceneId, channelId);
    } else {
        mirrors->setSelectedAirPlayCountOf(sceneId, mirrors->selectedAirPlayCountOf(sceneId) + 1);
        mirrors->addAirPlayMirrorChannel(sceneId, channelId);
    }
    ChannelSourceFactory::openMirrorAudio(mirror);
}

void ChannelSourceSlot::rejoinMirror(const QString &sceneId, int sourceKind)
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    // The count and the audio come back, but the channel is not added to the scene's mirror
    // channels as joinMirror does. Kinds that are no mirror change nothing.
    if (sourceKind == SourceType::AirPlayMirror) {
        mirrors->setSelectedAirPlayCountOf(sceneId, mirrors->selectedAirPlayCountOf(sceneId) + 1);
        CMirrorApple::openAudio();
    } else if (sourceKind == SourceType::AndroidMirror) {
        mirrors->setSelectedAndroidCountOf(sceneId, mirrors->selectedAndroidCountOf(sceneId) + 1);
        CMirrorAndroid::openAudio();
    }
}

void ChannelSourceSlot::leaveMirror(const QString &sceneId, int sourceKind)
{
    mirrorDataManager *mirrors = mirrorDataManager::getInstance();
    if (sourceKind == SourceType::AirPlayMirror) {
        const int count = mirrors->selectedAirPlayCountOf(sceneId);
        // A leave without a matching join stops here, so the count cannot fall below 0 and the
        // audio is not closed a second time.
        if (count <= 0)
            return;
        mirrors->setSelectedAirPlayCountOf(sceneId, count - 1);
        qInfo() << "Current selected apple item count:" << count - 1;
        // The test uses the count from before the leave: going from 2 to 1 keeps the audio open,
        // going from 1 to 0 closes it.
        if (count == 1)
            CMirrorApple::closeAudio();
    } else if (sourceKind == SourceType::AndroidMirror) {
        const int count = mirrors->selectedAndroidCountOf(sceneId);
        if (count <= 0)
            return;
        mirrors->setSelectedAndroidCountOf(sceneId, count - 1);
        if (count == 1)
            CMirrorAndroid::closeAudio();
    }
}
