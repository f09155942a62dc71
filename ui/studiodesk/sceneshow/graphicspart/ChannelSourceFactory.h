#pragma once

#include "studiodesk/shareScreenInfo.h"
#include "studiodesk/SourceKind.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

class CFileBase;
class QWidget;

// Builds the source object of a channel for each kind of source and answers
// the questions the item asks before it builds one. Every source takes the
// engine scene and channel ids first, so it hands its pictures to the engine
// itself. Main thread only.
class ChannelSourceFactory
{
public:
    // How a source kind is switched in; every kind above 11 is None.
    enum Group
    {
        None = 0,
        Camera = 1,
        Media = 2,
        PictureOrDocument = 3,
        WindowShare = 4,
        DesktopShare = 5,
        AirPlay = 6,
        CompanionMirror = 7,
        AnimatedPicture = 8,
    };

    static Group groupOf(int sourceType);

    // The mirroring class a record names: AirPlay, CompanionMirror or None.
    static Group mirrorGroupOf(const SourceKind &kind);
    // Null when the record names neither mirroring class.
    static QSharedPointer<CFileBase> createMirror(int sceneId, int channelId, const SourceKind &kind);
    // Opens the mirroring audio of the record's class; false for neither.
    static bool openMirrorAudio(const SourceKind &kind);

    // 1 (one window) for a window share, 0 (whole monitor) otherwise.
    static int shareCaptureMode(int shareKind);
    // The studio's own windows a share leaves out: always the main window, for
    // a desktop share also every window the studio created.
    static QList<QWidget *> shareExclusions(int shareKind);

    ChannelSourceFactory() = delete;
};
