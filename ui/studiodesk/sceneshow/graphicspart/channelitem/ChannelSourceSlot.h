#pragma once

#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SourceKind.h"

#include <QMutex>
#include <QSharedPointer>
#include <QSize>
#include <QString>

class CAnimationPic;
class CCameraType;
class CFileBase;
class CMediaType;
class CPicType;
class CPptType;
class CSSCaptureType;
struct ChannelItemState;

// The source objects of a channel: the current one, which the refresh and
// transition threads read as well, and the incoming one of a running
// transition. It builds the source of each kind with the channel's engine ids,
// through ChannelSourceFactory where the kind needs more than its ids, and
// keeps the phone mirrors' counts per scene. current and incoming are safe on
// any thread; everything else runs on the main thread.
class ChannelSourceSlot
{
public:
    // What a source is built from.
    struct Request
    {
        int sceneFilterId = 0;
        int channelFilterId = 0;
        QString location;   // device, stream, file or slide-show description
        int frameRate = 15;
        QSize outputSize;
        shareScreenInfo share;
        SourceKind mirror;
        int channelIndex = 0;   // for the log
    };

    // The slide size and page count of a slide-show description's "HTML5"
    // object; 160 x 90 and not found without one.
    struct SlideShowOutline
    {
        bool found = false;
        QSize size{160, 90};
        int pageCount = 0;
    };

    // What the channel's state builds its next source from.
    static Request requestOf(const ChannelItemState &state);

    QSharedPointer<CFileBase> current() const;
    QSharedPointer<CFileBase> incoming() const;
    // Stops the current source's capture first when asked; null empties the slot.
    void replace(const QSharedPointer<CFileBase> &source, bool stopPrevious);
    void setIncoming(const QSharedPointer<CFileBase> &source);
    void stopCurrent();
    void stopIncoming();
    // Both sources stop: a player stops its playback, any other source its capture.
    void stopBoth();
    void dropCurrent();
    // Drops both sources; the incoming one is stopped on the way out.
    void clear();
    // Cameras run only while their item is visible, a local camera only while present.
    static bool capturesWhile(int sourceKind, bool visible, bool cameraMissing);

    static CCameraType *buildCamera(const Request &request);
    // An audio source shows the picture in place of frames.
    static CMediaType *buildMedia(const Request &request, const QString &audioPicture);
    // wholePicture reads the file as it is (the background's first picture);
    // otherwise it is fitted like any page. An empty location loads nothing.
    static CPicType *buildPicture(const Request &request, bool wholePicture);
    // logged: the share kind goes to the log.
    static CSSCaptureType *buildShare(const Request &request, bool logged);
    // Null when the mirroring record names neither class. The mirror stops
    // itself on its own errors; logged adds their log lines.
    static QSharedPointer<CFileBase> buildMirror(const Request &request, bool logged);
    static CAnimationPic *buildAnimation(const Request &request);
    static CPptType *buildSlideShow(const Request &request);
    static SlideShowOutline outlineOf(const QString &description);
    // False for a description that is not a JSON object.
    static bool configureSlideShow(CPptType *slides, const QString &description, int page);

    // A phone mirror joins its scene's selected count and mirror channels and opens its kind's audio.
    static void joinMirror(const QString &sceneId, const QString &channelId, const SourceKind &mirror);
    // The mirror of the kind joins its scene's selected count again and opens its audio.
    static void rejoinMirror(const QString &sceneId, int sourceKind);
    // The mirror of the kind leaves its scene's selected count; the last one closes its audio.
    static void leaveMirror(const QString &sceneId, int sourceKind);

private:
    mutable QMutex m_mutex;
    QSharedPointer<CFileBase> m_current;
    QSharedPointer<CFileBase> m_incoming;
};
