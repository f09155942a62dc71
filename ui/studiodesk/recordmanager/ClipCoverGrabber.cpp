/*
 * Gets one frame of the clip and saves it under a time-stamped name. start only asks for the
 * frame, which comes later: from the current player, whose frame must be passed to takeFrame while
 * wantsFrame is true, or from a second player through its signals. Both ways end in takeFrame, and
 * coverSaved follows only a successful save.
 */
#include "ClipCoverGrabber.h"

#include "capture/CMediaType.h"
#include "capture/MediaClip.h"

#include <QDateTime>
#include <QDebug>

#include <algorithm>

ClipCoverGrabber::ClipCoverGrabber(QObject *parent)
    : QObject(parent)
{
}

ClipCoverGrabber::~ClipCoverGrabber()
{
    releaseCoverMedia();
}

void ClipCoverGrabber::releaseCoverMedia()
{
    if (!m_pCoverMedia)
        return;
    m_pCoverMedia->close();
    m_pCoverMedia->deleteLater();
    m_pCoverMedia = nullptr;
}

void ClipCoverGrabber::start(const SegmentList &snapshot, MediaClip *current, qint64 firstValidStart,
                             const QString &dir)
{
    m_strCoverImg.clear();
    m_strDir = dir;
    if (snapshot.isEmpty())
        return;
    if (snapshot.size() == 1) {
        if (!current)
            return;
        // Set before the request, so a frame delivered during the call is already wanted.
        m_bGetNewCoverImg = true;
        current->getImageByPosition(firstValidStart);
        return;
    }
    // The timeline keeps deleted segments in its list: the cover comes from
    // the first one the finished video holds.
    const auto kept = std::find_if(snapshot.cbegin(), snapshot.cend(), [](const SegmentData &segment) {
        return !segment.isDeleted() && !segment.mediaFile.isEmpty();
    });
    if (kept == snapshot.cend())
        return;
    releaseCoverMedia();
    // Kept for slot_mediaStarted, which asks for the frame once the player has started.
    m_iCoverPosition = kept->normalStart;
    m_pCoverMedia = new CMediaType(-1, -1, kept->mediaFile, this);
    connect(m_pCoverMedia, SIGNAL(Started()), this, SLOT(slot_mediaStarted()));
    connect(m_pCoverMedia, SIGNAL(ImageExtract(const QImage &)), this, SLOT(slot_finishCoverImg(const QImage &)));
    m_pCoverMedia->setVolume(0);
    m_pCoverMedia->open();
    m_pCoverMedia->play();
}

void ClipCoverGrabber::slot_mediaStarted()
{
    qInfo() << "AAAAA--slot_mediaStarted";
    if (!m_pCoverMedia)
        return;
    m_pCoverMedia->pause(true);
    m_pCoverMedia->getImageByPosition(m_iCoverPosition);
}

void ClipCoverGrabber::slot_finishCoverImg(const QImage &img)
{
    qInfo() << "AAAAA--slot_finishCoverImg--width:" << img.width();
    takeFrame(img);
}

// A null frame saves nothing: the publish dialog keeps its own cover.
void ClipCoverGrabber::takeFrame(const QImage &img)
{
    // Cleared for a null frame too, so a failed grab does not turn some later frame into the
    // cover.
    m_bGetNewCoverImg = false;
    if (img.isNull() || m_strDir.isEmpty())
        return;
    // The milliseconds keep covers taken within the same second apart.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"));
    const QString path = m_strDir + QStringLiteral("/cover-%1.jpg").arg(stamp);
    if (!img.save(path)) {
        qWarning() << "ClipCoverGrabber: the cover" << path << "was not saved";
        return;
    }
    // Set only after the save, so coverPath stays empty when it fails.
    m_strCoverImg = path;
    emit coverSaved(path);
}
