#pragma once

#include <QFlags>
#include <QMetaType>
#include <QObject>

namespace QtAV {
Q_NAMESPACE

enum MediaStatus {
    UnknownMediaStatus,
    NoMedia,
    LoadingMedia,
    LoadedMedia,
    StalledMedia,
    BufferingMedia,
    BufferedMedia,
    EndOfMedia,
    InvalidMedia
};
Q_ENUM_NS(MediaStatus)

enum BufferMode { BufferTime, BufferBytes, BufferPackets };
Q_ENUM_NS(BufferMode)

enum SeekType { AccurateSeek, KeyFrameSeek, AnyFrameSeek };
Q_ENUM_NS(SeekType)

enum MediaEndActionFlag {
    MediaEndAction_Default = 0,
    MediaEndAction_KeepDisplay = 1,
    MediaEndAction_Pause = 2
};
Q_DECLARE_FLAGS(MediaEndAction, MediaEndActionFlag)
Q_FLAG_NS(MediaEndAction)

} // namespace QtAV

Q_DECLARE_OPERATORS_FOR_FLAGS(QtAV::MediaEndAction)
